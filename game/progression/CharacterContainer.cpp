/*
 * Stores the chosen skin as an index in PlayerPrefs and turns it into a list entry on request.
 */
#include "game/progression/CharacterContainer.h"

#include "engine/store/Store.h"
#include "game/progression/CharacterInforController.h"
#include "game/services/PrefsKey.h"

namespace Varnel {

int CharacterContainer::SelectedCharacterIndex() const {
    return engine::PlayerPrefs::GetInt(PrefsKey::SELECTED_CHARACTER_PPK, 0);
}

void CharacterContainer::SetSelectedSkinIndex(int index) {
    engine::PlayerPrefs::SetInt(PrefsKey::SELECTED_CHARACTER_PPK, index);
    engine::PlayerPrefs::Save();
}

CharacterInforController* CharacterContainer::SelectedCharacter() const {
    const int index = SelectedCharacterIndex();
    // With three skins, a stored 3 or -1 gives null here instead of reading outside the vector.
    if (index < 0 || size_t(index) >= characterInforControllers.size()) return nullptr;
    return characterInforControllers[size_t(index)].Get();
}

}  // namespace Varnel
