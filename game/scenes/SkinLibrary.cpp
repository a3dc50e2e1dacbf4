#include "game/scenes/SkinLibrary.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/progression/CharacterContainer.h"
#include "game/progression/CharacterInforController.h"
#include "game/services/PrefsKey.h"

#include <memory>

namespace Varnel {

content::skins::TakenKeys TakenSkinKeys() {
    content::skins::TakenKeys taken = content::skins::EnvironmentNames();
    for (std::string_view key : PrefsKey::kFixedKeys) taken.emplace(std::string(key), "the store's key table");
    return taken;
}

const content::skins::SkinModels* ShippedSkins(std::string* error) {
    static std::string why;
    static const std::unique_ptr<content::skins::SkinModels> skins = []() -> std::unique_ptr<content::skins::SkinModels> {
        std::vector<content::skins::SkinEntry> entries;
        if (!content::skins::LoadSkinTable(content::skins::SkinTableJson(), content::skins::kSkinTableFile, TakenSkinKeys(),
                                           entries, why))
            return nullptr;
        return std::make_unique<content::skins::SkinModels>(entries);
    }();
    if (error) *error = why;
    return skins.get();
}

namespace {

CharacterInforController& Dress(const content::skins::SkinModels& skins, size_t index) {
    engine::GameObject& o = skins.Build(index);
    auto& skin = o.AddComponent<CharacterInforController>();
    skin.characterName = skins.Entry(index).name;
    skin.characterPrice = skins.Entry(index).price;
    skin.meshFilters.push_back(o.GetComponent<engine::MeshFilter>());
    skin.meshRenders.push_back(o.GetComponent<engine::MeshRenderer>());
    if (engine::Transform* left = o.transform().Find("LeftTrail")) skin.leftTrailTrans = left->gameObject();
    if (engine::Transform* right = o.transform().Find("RightTrail")) skin.rightTrailTrans = right->gameObject();
    skin.create = [&skins, index]() -> CharacterInforController& { return Dress(skins, index); };
    return skin;
}

}  // namespace

void CreateSkinDescriptors(const content::skins::SkinModels& skins, CharacterContainer& container, engine::Transform& parent) {
    for (size_t i = 0; i < skins.Count(); ++i) {
        CharacterInforController& descriptor = Dress(skins, i);
        descriptor.transform().SetParent(&parent, false);
        container.characterInforControllers.push_back(descriptor);
    }
}

}  // namespace Varnel
