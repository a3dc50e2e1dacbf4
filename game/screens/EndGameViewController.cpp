/*
 * Runs the end-of-round screen: it shows how the round went, animates the parts in, and turns
 * button presses into coin transfers and scene loads. Build fills the component from the layout's
 * named parts, and OnCreate, which uses those parts untested, has to come after it. OnShow reads
 * the round and the wallet once, while OnUpdate keeps the two coin texts in step with the wallet.
 * OnDisable puts the animated parts back to their hidden pose, from which the next OnShow starts.
 */
#include "game/screens/EndGameViewController.h"

#include "ads/front/OxanAdsManager.h"
#include "content/pictures/Pictures.h"
#include "content/screens/ScreenLayout.h"
#include "engine/core/GameObject.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progression/RewardCoinManager.h"
#include "game/round/IngameManager.h"
#include "game/round/PlayerController.h"
#include "game/round/ServiceAccess.h"
#include "game/screens/ViewManager.h"
#include "game/services/AdManager.h"
#include "game/services/CoinManager.h"
#include "game/services/ServicesManager.h"
#include "game/services/ShareManager.h"

#include <fmt/format.h>

#include <string>

namespace Varnel {
namespace {

// Anchored y positions: the top bar slides down from 150 to 0 and the share button up from -300 to
// 0. OnDisable restores the rest values.
constexpr float kTopBarShownY = 0, kTopBarRestY = 150;
constexpr float kShareShownY = 0, kShareRestY = -300;
// Final scale of the middle bar on both axes, so its full size on screen is about 65 percent of
// its layout size.
constexpr float kMidBarScale = 0.6469377f;
constexpr float kPlayBtnScale = 0.7f;
// Equal to the 0.3f that SettleCoins passes to its coin calls, but a separate literal, so changing
// one does not change the other.
constexpr float kLoadDelay = 0.3f;

// Everything on the screen that differs in wording or colour between a won and a lost round, kept
// together so that OnShow picks it with one choice.
struct Outcome {
    const char* title;
    engine::Color32 color, shadow;
    const char* playLabel;
};
constexpr Outcome kCompleted{"LEVEL COMPLETED !", {255, 224, 1, 255}, {253, 156, 45, 255}, "NEXT"};
constexpr Outcome kFailed{"LEVEL FAILED !", {214, 247, 255, 255}, {52, 180, 255, 255}, "AGAIN"};

// Skips an empty reference, so callers need not test optional parts first.
void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

// Null when the services do not exist; callers test the result before they touch coins.
RewardCoinManager* RewardCoins() {
    return ServicesManager::Instance ? ServicesManager::Instance->RewardCoinManager() : nullptr;
}

// Null without a view manager; each use in this screen tests for it, so the screen also works
// without ads.
ads::OxanAdsManager* AdsFront() { return ViewManager::Instance ? ViewManager::Instance->glads : nullptr; }

}  // namespace

// Sets up the screen for the round that just ended. Without a round manager the level counts as 0
// and the result as failed. The view manager, by contrast, is required.
void EndGameViewController::OnShow() {
    SetActive(WinHiaHiaHiaHia, false);
    SetActive(FailHiaHiaHiaHia, false);
    SetActive(YuHiaHiaHiaHia, false);
    ViewManager& views = *ViewManager::Instance;
    // The slide starts from wherever the bar stands now, so it is only visible because OnDisable
    // moved the bar back to its rest height.
    views.MoveRect(*topBarViewTrans, topBarViewTrans->anchoredPosition, {topBarViewTrans->anchoredPosition.x, kTopBarShownY},
                   0.75f);
    views.ScaleRect(*levelResultTxt->gameObject().GetComponent<engine::ui::RectTransform>(), {0, 0}, {1, 1}, 1);
    // Starts at full width and no height, the pose OnDisable leaves, so the bar unfolds vertically
    // while narrowing to its final scale.
    views.ScaleRect(*midBarViewTrans, {1, 0}, glm::vec2(kMidBarScale), 1);
    StartRoutine(CRBottomButtons());

    IngameManager* round = IngameManager::Instance.Get();
    const int level = round ? round->CurrentLevel() : 0;
    const bool completed = round && round->IngameState() == IngameState::Ingame_CompletedLevel;
    // A won round announces the level that follows; a lost one shows the level to be repeated.
    nextLevelTxt->SetText(std::to_string(completed ? IngameManager::NextLevel(level) : level));
    // ClaimCoinsBtn hides this bar, so it has to be switched on again for the next round's result.
    midBarViewTrans->gameObject().SetActive(true);
    // Both coin buttons are switched on only when the round earned something. The double offer
    // also needs a rewarded video that is ready at this moment; readiness is not checked again
    // while the screen is open.
    if (const CoinManager* wallet = Wallet(); wallet && wallet->CollectedCoins() > 0) {
        AdManager* ads = Ads();
        SetActive(doubleCoinsBtn, ads && ads->IsRewardedVideoAdReady());
        SetActive(claimCoinsBtn, true);
    }

    ads::OxanAdsManager* front = AdsFront();
    const Outcome& outcome = completed ? kCompleted : kFailed;
    if (completed) {
        engine::PlayerPrefs::SetInt(PlayerController::GreenHandGuideKey, 0);
        playBtnImage_->sprite = winBtn;
        SetActive(loseBG, false);
        SetActive(winBG, true);
        // After a win an ad is requested on even levels only: level 3 shows none, level 4 does.
        // Level 0 is excluded by name because it would pass the even test. A lost round requests
        // one regardless of level.
        if (level % 2 == 0 && level != 0 && front) front->ShowInterstitialAd();
        SetActive(WinHiaHiaHiaHia, true);
    } else {
        SetActive(WinHiaHiaHiaHia, false);
        playBtnImage_->sprite = loseBtn;
        SetActive(loseBG, true);
        SetActive(winBG, false);
    }
    levelResultTxt->SetText(outcome.title);
    levelResultTxt->color = outcome.color.ToColor();
    levelResultTxt->SetShadow(outcome.shadow.ToColor(), {3, -4});
    AgainOrNextBtnTextHeHeHeHe->SetText(outcome.playLabel);
    // Only a win moves the stored level on. The step starts from the stored value, with 1 when
    // nothing is stored, and not from the level just played. Each call with a won round advances
    // it again, so OnShow should run once per finished round.
    if (completed) {
        // NextLevel is never below INT_MIN + 1, so the statistic's level one less cannot wrap either.
        const int levelToPlay = IngameManager::NextLevel(engine::PlayerPrefs::GetInt(kLevelToPlayKey, 1));
        engine::PlayerPrefs::SetInt(kLevelToPlayKey, levelToPlay);
        if (front) front->UpdateLevelStatistics(levelToPlay - 1);
    } else {
        SetActive(YuHiaHiaHiaHia, true);
        if (front) front->ShowInterstitialAd();
    }
    OnUpdate();  // the counters show from the first frame
}

// Staggers the lower buttons: play starts growing at once and share starts sliding 0.1 seconds
// later. Each takes 0.5, so share comes to rest at about 0.6 seconds.
engine::Routine EndGameViewController::CRBottomButtons() {
    ViewManager& views = *ViewManager::Instance;
    views.ScaleRect(*playBtnTrans, {0, 0}, glm::vec2(kPlayBtnScale), 0.5f);
    co_await engine::Seconds{0.1};
    views.MoveRect(*shareBtnTrans, shareBtnTrans->anchoredPosition, {shareBtnTrans->anchoredPosition.x, kShareShownY}, 0.5f);
    co_await engine::Seconds{0.1};
    co_await engine::Seconds{0.1};
}

// Without a wallet the texts stay as they are. The remembered counts begin at -1, so the first
// call writes both texts even when a count is 0.
void EndGameViewController::OnUpdate() {
    const CoinManager* wallet = Wallet();
    if (!wallet) return;
    // The texts follow the counting animations; they are rebuilt only when a count changes.
    if (const int total = wallet->TotalCoins(); total != shownTotal_) {
        shownTotal_ = total;
        totalCoinsTxt->SetText(std::to_string(total));
    }
    if (const int collected = wallet->CollectedCoins(); collected != shownCollected_) {
        shownCollected_ = collected;
        collectedCoinsTxt->SetText(fmt::format(
            "<color=#546072>You Get</color> <color=#DD684C>{}</color> <color=#546072>Coins</color>", collected));
    }
}

// Moves the round's coins into the total. It does nothing unless both the reward manager and the
// wallet exist, so coins are never removed without being credited.
void EndGameViewController::SettleCoins() {
    RewardCoinManager* reward = RewardCoins();
    const CoinManager* wallet = Wallet();
    if (!reward || !wallet) return;
    // The collected count is read here, before the next call starts to remove it.
    reward->RewardTotalCoins(wallet->CollectedCoins() + 1, 0.3f);
    reward->RemoveCollectedCoins(0.3f);
}

// Shared way out for play, skins and home. The load is requested even if SettleCoins found no
// managers and returned early.
void EndGameViewController::SettleAndLoad(const char* sceneName) {
    ViewManager::Instance->PlayClickButtonSound();
    SettleCoins();
    ViewManager::Instance->LoadScene(sceneName, kLoadDelay);
}

// Without an ads front the press only makes its sound. The outcome arrives through one of two
// callbacks, possibly after this screen has gone, so they hold references they can test instead of
// a plain this.
void EndGameViewController::GetDoubleCoinsBtn() {
    ViewManager& views = *ViewManager::Instance;
    views.PlayClickButtonSound();
    ads::OxanAdsManager* front = AdsFront();
    if (!front) return;
    engine::Ref<EndGameViewController> self(*this);
    engine::Ref<ViewManager> viewsRef(views);
    front->ShowRewardAd(
        [self] {
            // Withdraws the offer once it has been used. The coins below are granted even if the
            // screen no longer exists, since the managers are looked up afresh at this point.
            if (self) SetActive(self->doubleCoinsBtn, false);
            RewardCoinManager* reward = RewardCoins();
            if (const CoinManager* wallet = Wallet(); reward && wallet)
                reward->RewardCollectedCoins(wallet->CollectedCoins() + 1, 0.25f);
        },
        [viewsRef] {
            if (viewsRef) viewsRef->ShowNoAds();
        });
}

// Settles the coins without leaving the screen; the middle bar stays hidden until the next OnShow.
void EndGameViewController::ClaimCoinsBtn() {
    ViewManager::Instance->PlayClickButtonSound();
    midBarViewTrans->gameObject().SetActive(false);
    SettleCoins();
}

// NEXT and AGAIN lead to the same scene; which level is played is not passed along here.
void EndGameViewController::PlayBtn() { SettleAndLoad("Ingame"); }
void EndGameViewController::SkinBtn() { SettleAndLoad("Character"); }
void EndGameViewController::HomeBtn() { SettleAndLoad("Home"); }

// Neither settles coins nor leaves the screen.
void EndGameViewController::NativeShareBtn() {
    ViewManager::Instance->PlayClickButtonSound();
    if (ShareManager* share = Share()) share->NativeShare();
}

// Restores the starting pose of each animation in OnShow and CRBottomButtons. Without it the two
// slides would begin at their end position, and the scaled parts could appear at full size before
// their animation starts.
void EndGameViewController::OnDisable() {
    topBarViewTrans->anchoredPosition.y = kTopBarRestY;
    levelResultTxt->transform().SetLocalScale(glm::vec3(0.0f));
    midBarViewTrans->transform().SetLocalScale({1, 0, 0});
    playBtnTrans->transform().SetLocalScale(glm::vec3(0.0f));
    shareBtnTrans->anchoredPosition.y = kShareRestY;
}

// The strings are the part names in the layout file, so a part renamed there has to be renamed
// here too.
EndGameViewController& EndGameViewController::Build(engine::ui::RectTransform& view) {
    const content::screens::BuiltScreen screen = content::screens::BuildScreen("content/screens/endgame.json", view);
    auto& end = view.gameObject().AddComponent<EndGameViewController>();
    end.topBarViewTrans = screen.Rect("topBarViewTrans");
    end.midBarViewTrans = screen.Rect("midBarViewTrans");
    end.playBtnTrans = screen.Rect("playBtnTrans");
    end.shareBtnTrans = screen.Rect("shareBtnTrans");
    end.nextLevelTxt = screen.Text("nextLevelTxt");
    end.totalCoinsTxt = screen.Text("totalCoinsTxt");
    end.levelResultTxt = screen.Text("levelResultTxt");
    end.collectedCoinsTxt = screen.Text("collectedCoinsTxt");
    // OnUpdate writes this text with colour tags, which would otherwise appear as plain
    // characters.
    end.collectedCoinsTxt->SetRichText(true);
    end.doubleCoinsBtn = screen.Object("doubleCoinsBtn");
    end.claimCoinsBtn = screen.Object("claimCoinsBtn");
    end.AgainOrNextBtnTextHeHeHeHe = screen.Text("AgainOrNextBtnTextHeHeHeHe");
    end.WinHiaHiaHiaHia = screen.Object("WinHiaHiaHiaHia");
    end.FailHiaHiaHiaHia = screen.Object("FailHiaHiaHiaHia");
    end.YuHiaHiaHiaHia = screen.Object("YuHiaHiaHiaHia");
    end.loseBG = screen.Object("loseBG");
    end.winBG = screen.Object("winBG");
    end.winBtn = content::Pictures::Get("button_green");
    end.loseBtn = content::Pictures::Get("button");
    end.playBtnImage_ = screen.Image("playBtnFace");
    // Filled by position: the order must match the fields of Buttons. All six have the same type,
    // so a swapped pair would compile and bind the wrong actions.
    end.buttons_ = {screen.Button("doubleCoinsBtn"), screen.Button("claimCoinsBtn"), screen.Button("playBtnTrans"),
                    screen.Button("skinBtn"),        screen.Button("homeBtn"),       screen.Button("shareBtnTrans")};
    return end;
}

void EndGameViewController::OnCreate() {
    buttons_.doubleCoins->AddListener([this] { GetDoubleCoinsBtn(); });
    buttons_.claimCoins->AddListener([this] { ClaimCoinsBtn(); });
    buttons_.play->AddListener([this] { PlayBtn(); });
    buttons_.skin->AddListener([this] { SkinBtn(); });
    buttons_.home->AddListener([this] { HomeBtn(); });
    buttons_.share->AddListener([this] { NativeShareBtn(); });
    Expose("nextLevelTxt", *nextLevelTxt);
    Expose("totalCoinsTxt", *totalCoinsTxt);
    Expose("levelResultTxt", *levelResultTxt);
    Expose("collectedCoinsTxt", *collectedCoinsTxt);
    Expose("AgainOrNextBtnTextHeHeHeHe", *AgainOrNextBtnTextHeHeHeHe);
    Expose("GetDoubleCoinsBtn", *buttons_.doubleCoins);
    Expose("ClaimCoinsBtn", *buttons_.claimCoins);
    Expose("PlayBtn", *buttons_.play);
    Expose("SkinBtn", *buttons_.skin);
    Expose("HomeBtn", *buttons_.home);
    Expose("NativeShareBtn", *buttons_.share);
    ExposeObject("WinHiaHiaHiaHia", *WinHiaHiaHiaHia);
    ExposeObject("FailHiaHiaHiaHia", *FailHiaHiaHiaHia);
    ExposeObject("YuHiaHiaHiaHia", *YuHiaHiaHiaHia);
    ExposeObject("loseBG", *loseBG);
    ExposeObject("winBG", *winBG);
    ExposeObject("doubleCoinsBtn", *doubleCoinsBtn);
    ExposeObject("claimCoinsBtn", *claimCoinsBtn);
    ExposeObject("midBarViewTrans", midBarViewTrans->gameObject());
    // Some parts are exposed twice under one name: midBarViewTrans as an object and for its scale,
    // levelResultTxt as a text and for its scale.
    ExposeScale("topBarViewTrans", *topBarViewTrans);
    ExposeScale("midBarViewTrans", *midBarViewTrans);
    ExposeScale("playBtnTrans", *playBtnTrans);
    ExposeScale("levelResultTxt", *levelResultTxt);
}

}  // namespace Varnel
