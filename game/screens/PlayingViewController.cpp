/*
 * Keeps the round's HUD current. OnShow sets the level and animates the bar and label in, OnUpdate
 * follows the collected coins, and UpdateLevelProgress moves the bar when a caller reports
 * progress. OnDisable returns the animated parts to their resting state, so a later OnShow starts
 * from there. Build must have filled the fields before OnCreate, OnShow or OnDisable touches them.
 */
#include "game/screens/PlayingViewController.h"

#include "content/screens/ScreenLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/round/IngameManager.h"
#include "game/screens/ViewManager.h"
#include "game/services/CoinManager.h"
#include "game/services/ServicesManager.h"

#include <algorithm>
#include <string>

namespace Varnel {
namespace {

// The bar slides between these two heights: 170 units, from rest at 100 to -70 when shown.
constexpr float kBarShownY = -70, kBarRestY = 100;
constexpr float kLevelShownScale = 0.8f;

}  // namespace

void PlayingViewController::OnShow() {
    const int level = IngameManager::Instance ? IngameManager::Instance->CurrentLevel() : 0;
    currentLevelTxt->SetText("LEVEL: " + std::to_string(level));
    ViewManager& views = *ViewManager::Instance;
    views.MoveRect(*levelProgressViewTrans, levelProgressViewTrans->anchoredPosition,
                   {levelProgressViewTrans->anchoredPosition.x, kBarShownY}, 0.5f);
    views.ScaleRect(*currentLevelViewTrans, {0, 0}, glm::vec2(kLevelShownScale), 1);
    // A revived round goes on with the progress it had, so its bar is kept; other rounds start
    // empty.
    if (!(IngameManager::Instance && IngameManager::Instance->IsRevived())) levelSliderImg->SetFillAmount(0);
}

void PlayingViewController::UpdateLevelProgress(float progress, float fillingTime) {
    if (!gameObject().ActiveInHierarchy()) {
        levelSliderImg->SetFillAmount(progress);  // a routine cannot run on a hidden HUD
        return;
    }
    StartRoutine(CRFillingBar(progress, fillingTime));
}

engine::Routine PlayingViewController::CRFillingBar(float progress, float fillingTime) {
    // The fill at this moment is the base of a straight blend: from 0.2 to 0.6 over 0.5 s, an
    // elapsed 0.25 s gives 0.2 + 0.4 * 0.5 = 0.4. The last frame may overshoot the time, so the
    // ratio is capped at 1 and the bar ends on progress. With fillingTime 0 or less the loop is
    // skipped and the fill stays.
    const float start = levelSliderImg->FillAmount();
    float elapsed = 0;
    while (elapsed < fillingTime) {
        elapsed += engine::Engine::Get().time().deltaTime;
        levelSliderImg->SetFillAmount(start + (progress - start) * std::min(1.0f, elapsed / fillingTime));
        co_await engine::NextFrame{};
    }
}

void PlayingViewController::GoHome() { ViewManager::Instance->LoadScene("Home", 0.3f); }

void PlayingViewController::OnUpdate() {
    const CoinManager* wallet = ServicesManager::Instance ? ServicesManager::Instance->CoinManager() : nullptr;
    const int coins = wallet ? wallet->CollectedCoins() : 0;
    // The text is rebuilt only on a change. shownCoins_ starts at -1, so the first frame writes
    // even a count of 0.
    if (coins != shownCoins_) {
        shownCoins_ = coins;
        coinsTxt->SetText(std::to_string(coins));
    }
}

void PlayingViewController::OnDisable() {
    levelProgressViewTrans->anchoredPosition = {levelProgressViewTrans->anchoredPosition.x, kBarRestY};
    currentLevelViewTrans->transform().SetLocalScale(glm::vec3(0.0f));
}

PlayingViewController& PlayingViewController::Build(engine::ui::RectTransform& view) {
    const content::screens::BuiltScreen screen = content::screens::BuildScreen("content/screens/playing.json", view);
    auto& playing = view.gameObject().AddComponent<PlayingViewController>();
    playing.levelProgressViewTrans = screen.Rect("levelProgressViewTrans");
    playing.currentLevelViewTrans = screen.Rect("currentLevelViewTrans");
    playing.currentLevelTxt = screen.Text("currentLevelTxt");
    playing.levelSliderImg = screen.Image("levelSliderImg");
    playing.levelSliderImg->SetFillAmount(0);
    playing.HomeBtn = screen.Button("HomeBtn");
    playing.coinsTxt = screen.Text("coinsTxt");
    return playing;
}

void PlayingViewController::OnCreate() {
    HomeBtn->AddListener([this] { GoHome(); });
    Expose("currentLevelTxt", *currentLevelTxt);
    Expose("coinsTxt", *coinsTxt);
    Expose("levelSliderImg", *levelSliderImg);
    Expose("GoHome", *HomeBtn);
    Expose("HomeBtn", *HomeBtn);
    ExposeScale("levelProgressViewTrans", *levelProgressViewTrans);
    ExposeScale("currentLevelViewTrans", *currentLevelViewTrans);
}

}  // namespace Varnel
