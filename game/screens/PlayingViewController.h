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

// The round's playing HUD: the level label, the level-progress bar, the round's coins and the
// home button.
class PlayingViewController : public ViewController {
public:
    engine::Ref<engine::ui::RectTransform> levelProgressViewTrans;
    engine::Ref<engine::ui::RectTransform> currentLevelViewTrans;
    engine::Ref<engine::ui::Text> currentLevelTxt;
    engine::Ref<engine::ui::Image> levelSliderImg;
    engine::Ref<engine::ui::Button> HomeBtn;
    engine::Ref<engine::ui::Text> coinsTxt;  // the round's collected coins

    void OnShow() override;
    void UpdateLevelProgress(float progress, float fillingTime);
    void GoHome();

    // The HUD built from content/screens/playing.json on its (inactive) object.
    static PlayingViewController& Build(engine::ui::RectTransform& view);

    const char* ClassName() const override { return "PlayingViewController"; }
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    engine::Routine CRFillingBar(float progress, float fillingTime);
    int shownCoins_ = -1;
};

}  // namespace Varnel
