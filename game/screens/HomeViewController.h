#pragma once
#include "engine/core/Object.h"
#include "game/screens/ViewController.h"

#include <string>
#include <utility>
#include <vector>

namespace engine::ui {
class Button;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Varnel {

class DailyRewardViewController;
class EnvironmentViewController;

// The home screen: wallet and level, the title and play button that animate in, the skin,
// reward and settings buttons, and the settings panel with the sound and music switches.
class HomeViewController : public ViewController {
public:
    static constexpr float kGameNameScale = 0.59948f;
    static constexpr float kPlayBtnScale = 0.7f;
    static inline engine::Ref<HomeViewController> Instance;

    engine::Ref<engine::ui::RectTransform> topBarViewTrans;
    engine::Ref<engine::GameObject> settingpanel;
    engine::Ref<engine::ui::RectTransform> settingBtnsViewTrans;
    engine::Ref<engine::ui::RectTransform> gameNameTrans;
    engine::Ref<engine::ui::RectTransform> playBtnTrans;
    engine::Ref<engine::ui::RectTransform> settingBtnTrans;
    engine::Ref<engine::ui::RectTransform> skinBtnTrans, SpinBtnTrans, rewardBtnTrans;  // lucky draw: the wheel's
    engine::Ref<engine::GameObject> soundOnBtn, soundOffBtn;
    engine::Ref<engine::GameObject> musicOnBtn, musicOffBtn;
    engine::Ref<engine::GameObject> warning;
    engine::Ref<engine::ui::Text> totalCoinsTxt;
    engine::Ref<engine::ui::Text> currentLevelTxt;
    engine::Ref<DailyRewardViewController> dailyRewardViewControl;
    engine::Ref<EnvironmentViewController> environmentViewControl;
    engine::Ref<ViewController> leaderboardViewController;  // the leaderboard panel, once it exists

    void OnShow() override;
    void OnSubViewClose();
    void CheckAndEnableWarning();

    void PlayBtn();
    void CharacterBtn();
    void RewardBtn();
    void SettingBtn();
    void CloseSettingViewBtn();
    void ToggleSound();
    void ToggleMusic();
    void RateAppBtn();
    void NativeShareBtn();
    void FacebookShareBtn();
    void LeaderboardBtn();

    // The view built from content/screens/home.json on its (inactive) object, with the picker.
    static HomeViewController& Build(engine::ui::RectTransform& view);

    const char* ClassName() const override { return "HomeViewController"; }
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    engine::Routine CRBottomButtons();
    engine::Routine CRPlay();
    engine::Routine CRSetting();
    engine::Routine CRReward();
    engine::Routine CRCheckWarningLater();
    engine::Routine HideTitleAndPlay(float lastWait);
    void ShowSwitchFaces();
    void ShowTitleAndPlay(float titleTime);

    std::vector<std::pair<std::string, engine::Ref<engine::ui::Button>>> buttons_;
};

}  // namespace Varnel
