#pragma once
#include "engine/core/Object.h"
#include "game/screens/ViewController.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Varnel {

// The revive offer: a count from the round's revive wait down to game over, a draining bar
// and a pulsing revive button that plays a rewarded video; close gives up.
class ReviveViewController : public ViewController {
public:
    static constexpr float kBarSeconds = 6;

    engine::Ref<engine::ui::RectTransform> reviveBtnTrans;
    engine::Ref<engine::ui::RectTransform> closeBtnTrans;
    engine::Ref<engine::ui::Text> reviveCounTxt;
    engine::Ref<engine::ui::Image> imgFill;
    bool isShowPrg = false;
    float allTime = kBarSeconds;

    void OnShow() override;
    void ReviveBtn();
    void CloseReviveViewBtn();

    // The screen built from content/screens/revive.json on its (inactive) object.
    static ReviveViewController& Build(engine::ui::RectTransform& view);

    const char* ClassName() const override { return "ReviveViewController"; }
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    engine::Routine CRCountingDown(float firstDelay);
    engine::Routine CRPulse(float duration);
    void ShowCount(float seconds);

    engine::Ref<engine::ui::Button> reviveButton_, closeButton_;
};

}  // namespace Varnel
