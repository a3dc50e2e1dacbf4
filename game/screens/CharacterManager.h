#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine { class Engine; }

namespace Varnel {

class CharacterInforController;

// The skin carousel of the "Character" scene: a copy of every skin in a row along z, the
// selected one in the middle. A drag moves the row, a release snaps the nearest skin to the
// middle in a constant-speed snap; in the window the arrow keys step one skin.
class CharacterManager : public engine::Component {
public:
    float characterSpace = 15;
    float maxCharacterScale = 1.2f;
    float snapingCharacterTime = 0.3f;
    float characterRotatingSpeed = 50;
    float characterResetRotationSpeed = 180;
    float swipeThresholdX = 5;
    float scrollSpeedFactor = 0.25f;
    engine::Ref<engine::GameObject> forwardMediumPillar;
    engine::Ref<engine::GameObject> backMediumPillar;

    const std::vector<engine::Ref<CharacterInforController>>& Skins() const { return listCharacterInforController_; }
    CharacterInforController* CurrentSkin() const { return currentCharacterInforController_.Get(); }
    int CurrentCharacterIndex() const { return currentCharacterIndex_; }
    bool IsSnaping() const { return isSnaping_; }

    void OnStart() override;
    void OnUpdate() override;

private:
    void SetUp();
    void Rescale(CharacterInforController& skin) const;
    void MoveRow(float dz);
    // What a release does once the target is known: tick, current skin, screen, snap.
    void SnapTo(CharacterInforController& target, float distance);
    engine::Routine CRSnaping(float distance);

    std::vector<engine::Ref<CharacterInforController>> listCharacterInforController_;
    engine::Ref<CharacterInforController> currentCharacterInforController_;
    glm::vec2 firstTouchPos_{0.0f};
    double firstTouchTime_ = 0;
    int currentCharacterIndex_ = 0;
    bool isSnaping_ = false;
};

// Adds the carousel to the headless `state` line (null outside the "Character" scene).
void RegisterCarouselStateField(engine::Engine& engine);

}  // namespace Varnel
