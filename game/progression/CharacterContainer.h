#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace Varnel {

class CharacterInforController;

// The list of skins and the persisted choice among them.
class CharacterContainer : public engine::Component {
public:
    std::vector<engine::Ref<CharacterInforController>> characterInforControllers;

    const std::vector<engine::Ref<CharacterInforController>>& CharacterInforControllers() const {
        return characterInforControllers;
    }
    // The stored index (default 0), not clamped.
    int SelectedCharacterIndex() const;
    void SetSelectedSkinIndex(int index);
    // The descriptor at the selected index, or null when the index is outside the list.
    CharacterInforController* SelectedCharacter() const;
};

}  // namespace Varnel
