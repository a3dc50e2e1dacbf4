/*
 * Drives the home screen from one component. Build fills its fields from the layout and ties
 * buttons to handlers, OnCreate exposes the elements by name, and OnShow animates them in. Opening
 * the picker, the rewards or the settings shrinks the title and play button, and OnSubViewClose or
 * the settings' close button brings them back. Animations go through the view manager, which must
 * exist by then, while the wallet and the sound manager may be missing.
 */
#include "game/screens/HomeViewController.h"

#include "content/screens/ScreenLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/round/ServiceAccess.h"
#include "game/screens/DailyRewardViewController.h"
#include "game/screens/EnvironmentViewController.h"
#include "game/screens/StatisticsIcon.h"
#include "game/screens/ViewManager.h"
#include "game/services/CoinManager.h"
#include "game/services/PrefsKey.h"
#include "game/services/ServicesManager.h"
#include "game/services/SoundManager.h"

#include <string>

namespace Varnel {
namespace {

ViewManager& Views() { return *ViewManager::Instance; }

struct Handler {
    const char* name;
    void (HomeViewController::*call)();
};

// Leaves one face of a switch active and the other hidden: isOff true shows off, false shows on.
void SetFaces(const engine::Ref<engine::GameObject>& on, const engine::Ref<engine::GameObject>& off, bool isOff) {
    on->SetActive(!isOff);
    off->SetActive(isOff);
}

}  // namespace

void HomeViewController::OnShow() {
    ViewManager& views = Views();
    // The slide starts from wherever the bar stands. OnDisable parks it at y 400, so after a hide
    // it travels 400 units to 0 in half a second, keeping its x.
    views.MoveRect(*topBarViewTrans, topBarViewTrans->anchoredPosition, {topBarViewTrans->anchoredPosition.x, 0}, 0.5f);
    views.ScaleRect(*gameNameTrans, {0, 0}, glm::vec2(kGameNameScale), 1);
    StartRoutine(CRBottomButtons());
    if (environmentViewControl) {
        environmentViewControl->gameObject().SetActive(false);
        environmentViewControl->OnNewScene();  // shown once per load of "Home"
    }
    if (leaderboardViewController) leaderboardViewController->gameObject().SetActive(false);
    currentLevelTxt->SetText("LEVEL: " + std::to_string(engine::PlayerPrefs::GetInt(PrefsKey::SAVED_LEVEL_PPK, 1)));
    ShowSwitchFaces();
    StartRoutine(CRCheckWarningLater());
}

// Reads the faces from the sound manager instead of flipping them, so they match its state after a
// toggle and on each show. Without a sound manager both pairs stay as they are.
void HomeViewController::ShowSwitchFaces() {
    const SoundManager* sound = Sound();
    if (!sound) return;
    SetFaces(soundOnBtn, soundOffBtn, sound->IsSoundOff());
    SetFaces(musicOnBtn, musicOffBtn, sound->IsMusicOff());
}

engine::Routine HomeViewController::CRBottomButtons() {
    Views().ScaleRect(*playBtnTrans, {0, 0}, glm::vec2(kPlayBtnScale), 0.5f);
    for (int i = 0; i < 3; ++i) co_await engine::Seconds{0.1};
}

engine::Routine HomeViewController::CRCheckWarningLater() {
    co_await engine::Seconds{0.5};
    CheckAndEnableWarning();
}

// The reward panel is asked only while it is active in the hierarchy; otherwise the warning keeps
// its last state. OnShow and ShowTitleAndPlay reach this through a half-second delay.
void HomeViewController::CheckAndEnableWarning() {
    if (!dailyRewardViewControl || !dailyRewardViewControl->gameObject().ActiveInHierarchy()) return;
    warning->SetActive(dailyRewardViewControl->IsRewardAvailable());
}

// The way back from a panel: it repeats the title and play button part of OnShow, and checks the
// warning again because a reward may have been taken meanwhile.
void HomeViewController::ShowTitleAndPlay(float titleTime) {
    Views().ScaleRect(*gameNameTrans, {0, 0}, glm::vec2(kGameNameScale), titleTime);
    StartRoutine(CRBottomButtons());
    StartRoutine(CRCheckWarningLater());
}

void HomeViewController::OnSubViewClose() { ShowTitleAndPlay(0.5f); }

// The side panels' opening: the title and the play button (from 1, not its shown 0.7) scale out.
engine::Routine HomeViewController::HideTitleAndPlay(float lastWait) {
    Views().ScaleRect(*gameNameTrans, glm::vec2(kGameNameScale), {0, 0}, 0.5f);
    Views().ScaleRect(*playBtnTrans, {1, 1}, {0, 0}, 0.5f);
    // The scales above are started, not awaited, so the time is spent here: three steps of 0.1 s
    // plus lastWait. CRPlay passes 0.3 and waits about 0.6 s, the other callers pass 0.5 and wait
    // about 0.8 s. Both outlast the 0.5 s scale, so the title and button are gone when the caller
    // goes on.
    for (int i = 0; i < 3; ++i) co_await engine::Seconds{0.1};
    co_await engine::Seconds{lastWait};
}

void HomeViewController::PlayBtn() { StartRoutine(CRPlay()); }

engine::Routine HomeViewController::CRPlay() {
    Views().PlayClickButtonSound();
    co_await HideTitleAndPlay(0.3f);
    if (!environmentViewControl) co_return;
    environmentViewControl->gameObject().SetActive(true);
    environmentViewControl->OnShow();
}

void HomeViewController::RewardBtn() { StartRoutine(CRReward()); }

// The panel becomes active at once but gets its OnShow only after the title and play button have
// shrunk. The warning is cleared last; the check that follows a return to the home screen can
// raise it again.
engine::Routine HomeViewController::CRReward() {
    Views().PlayClickButtonSound();
    if (dailyRewardViewControl) dailyRewardViewControl->gameObject().SetActive(true);
    co_await HideTitleAndPlay(0.5f);
    if (!dailyRewardViewControl) co_return;
    dailyRewardViewControl->OnShow();
    warning->SetActive(false);
}

void HomeViewController::SettingBtn() { StartRoutine(CRSetting()); }

engine::Routine HomeViewController::CRSetting() {
    Views().PlayClickButtonSound();
    settingpanel->SetActive(true);
    settingBtnsViewTrans->gameObject().SetActive(true);
    co_await HideTitleAndPlay(0.5f);
    // Read after the wait, so the slide starts from the position the buttons have then. Only x
    // changes, to 0.
    const glm::vec2 at = settingBtnsViewTrans->anchoredPosition;
    Views().MoveRect(*settingBtnsViewTrans, at, {0, at.y}, 0.5f);
}

void HomeViewController::CharacterBtn() {
    Views().PlayClickButtonSound();
    Views().LoadScene("Character", 0.3f);
}

void HomeViewController::CloseSettingViewBtn() {
    Views().PlayClickButtonSound();
    // Parked at -700 without a slide, which gives the next opening its 700 units to travel to 0.
    settingBtnsViewTrans->anchoredPosition.x = -700;
    settingpanel->SetActive(false);
    ShowTitleAndPlay(0.5f);
}

void HomeViewController::ToggleSound() {
    Views().PlayClickButtonSound();
    if (SoundManager* sound = Sound()) sound->ToggleSound();
    ShowSwitchFaces();
}

void HomeViewController::ToggleMusic() {
    Views().PlayClickButtonSound();
    if (SoundManager* sound = Sound()) sound->ToggleMusic();
    ShowSwitchFaces();
}

void HomeViewController::RateAppBtn() {
    Views().PlayClickButtonSound();
    engine::Log("home: rating opens the store page once sharing has its address; nothing opens");
}

void HomeViewController::NativeShareBtn() {
    Views().PlayClickButtonSound();
    engine::Log("home: sharing comes with the share service; nothing shared");
}

void HomeViewController::FacebookShareBtn() {
    Views().PlayClickButtonSound();
    engine::Log("home: sharing comes with the share service; nothing shared");
}

void HomeViewController::LeaderboardBtn() {
    Views().PlayClickButtonSound();
    settingpanel->SetActive(false);
    settingBtnsViewTrans->anchoredPosition = {settingBtnTrans->anchoredPosition.x, -300};
    settingBtnsViewTrans->gameObject().SetActive(false);
    if (leaderboardViewController) {
        leaderboardViewController->gameObject().SetActive(true);
        leaderboardViewController->OnShow();
        return;
    }
    // No panel to open yet: it closes at once, as the panel would, so the home screen comes back.
    engine::Log("home: the leaderboard panel comes with the online leaderboard; nothing opens");
    OnSubViewClose();
}

void HomeViewController::OnUpdate() {
    // Polled on each frame, so a change to the wallet shows without a notification; with no wallet
    // the text is left alone.
    if (const CoinManager* wallet = Wallet()) totalCoinsTxt->SetText(std::to_string(wallet->TotalCoins()));
}

void HomeViewController::OnDisable() {
    // Puts the bar at y 400 and the button at scale zero, so that the next OnShow animates them
    // from there. The tests let this run while the references are empty.
    if (topBarViewTrans) topBarViewTrans->anchoredPosition.y = 400;
    if (playBtnTrans) playBtnTrans->transform().SetLocalScale(glm::vec3(0.0f));
}

HomeViewController& HomeViewController::Build(engine::ui::RectTransform& view) {
    const content::screens::BuiltScreen screen = content::screens::BuildScreen("content/screens/home.json", view);
    // OnCreate dereferences the fields set below, so the view must stay inactive until Build has
    // filled them.
    auto& home = view.gameObject().AddComponent<HomeViewController>();
    home.topBarViewTrans = screen.Rect("topBarViewTrans");
    home.settingpanel = screen.Object("settingpanel");
    home.settingBtnsViewTrans = screen.Rect("settingBtnsViewTrans");
    home.gameNameTrans = screen.Rect("gameNameTrans");
    home.playBtnTrans = screen.Rect("playBtnTrans");
    home.settingBtnTrans = screen.Rect("settingBtnTrans");
    home.skinBtnTrans = screen.Rect("skinBtnTrans");
    home.rewardBtnTrans = screen.Rect("rewardBtnTrans");
    home.soundOnBtn = screen.Object("soundOnBtn");
    home.soundOffBtn = screen.Object("soundOffBtn");
    home.musicOnBtn = screen.Object("musicOnBtn");
    home.musicOffBtn = screen.Object("musicOffBtn");
    home.warning = screen.Object("warning");
    home.totalCoinsTxt = screen.Text("totalCoinsTxt");
    home.currentLevelTxt = screen.Text("currentLevelTxt");
    const Handler handlers[] = {
        {"PlayBtn", &HomeViewController::PlayBtn},         {"CharacterBtn", &HomeViewController::CharacterBtn},
        {"RewardBtn", &HomeViewController::RewardBtn},     {"SettingBtn", &HomeViewController::SettingBtn},
        {"CloseSettingViewBtn", &HomeViewController::CloseSettingViewBtn},
        {"ToggleSound", &HomeViewController::ToggleSound}, {"ToggleMusic", &HomeViewController::ToggleMusic},
        {"RateAppBtn", &HomeViewController::RateAppBtn},   {"NativeShareBtn", &HomeViewController::NativeShareBtn},
        {"LeaderboardBtn", &HomeViewController::LeaderboardBtn}};
    // Buttons named after the element that carries them, or after their handler.
    const auto element = [](std::string_view handler) -> std::string_view {
        if (handler == "PlayBtn") return "playBtnTrans";
        if (handler == "CharacterBtn") return "skinBtnTrans";
        if (handler == "RewardBtn") return "rewardBtnTrans";
        if (handler == "SettingBtn") return "settingBtnTrans";
        return handler;
    };
    for (const Handler& h : handlers) {
        engine::ui::Button& button = screen.Button(element(h.name));
        // call is copied because h refers to the local table, which is gone when a click comes.
        // home is captured by reference, so the component must live as long as the button can be
        // pressed.
        button.AddListener([&home, call = h.call] { (home.*call)(); });
        home.buttons_.emplace_back(h.name, button);
    }
    home.environmentViewControl = EnvironmentViewController::Build(view, home, ShippedEnvironments());
    screen.Object("StatisticsIcon").AddComponent<StatisticsIcon>();
    const DailyRewardManager* days = ServicesManager::Instance ? ServicesManager::Instance->DailyRewardManager() : nullptr;
    // Without the services the panel is still built, from an empty list of rewards, so
    // dailyRewardViewControl is set either way.
    home.dailyRewardViewControl =
        DailyRewardViewController::Build(view, home, days ? days->DailyRewardItems() : std::vector<DailyRewardItem>{});
    return home;
}

void HomeViewController::OnCreate() {
    if (!Instance) Instance = *this;
    ExposeScale("gameNameTrans", *gameNameTrans);
    ExposeScale("playBtnTrans", *playBtnTrans);
    ExposeScale("settingBtnsViewTrans", *settingBtnsViewTrans);
    Expose("currentLevelTxt", *currentLevelTxt);
    Expose("totalCoinsTxt", *totalCoinsTxt);
    // Buttons go out under the handler names stored by Build, so the play button is PlayBtn here
    // while its scale is playBtnTrans.
    for (auto& [name, button] : buttons_) Expose(name, *button);
    ExposeObject("warning", *warning);
    ExposeObject("settingpanel", *settingpanel);
    ExposeObject("soundOnBtn", *soundOnBtn);
    ExposeObject("soundOffBtn", *soundOffBtn);
    ExposeObject("musicOnBtn", *musicOnBtn);
    ExposeObject("musicOffBtn", *musicOffBtn);
}

}  // namespace Varnel
