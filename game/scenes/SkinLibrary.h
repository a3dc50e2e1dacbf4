#pragma once
#include "content/skins/SkinTable.h"

#include <string>

namespace engine { class Transform; }

namespace Varnel {

class CharacterContainer;

// The key texts the skins may not take: the key table's fixed keys and the environments' names.
content::skins::TakenKeys TakenSkinKeys();

// The shipped skins, loaded and checked once; null (with the reason in error) when refused.
const content::skins::SkinModels* ShippedSkins(std::string* error = nullptr);

// Fills the container with one inactive descriptor per skin under parent; each descriptor
// builds the carousel's copies of its skin.
void CreateSkinDescriptors(const content::skins::SkinModels& skins, CharacterContainer& container, engine::Transform& parent);

}  // namespace Varnel
