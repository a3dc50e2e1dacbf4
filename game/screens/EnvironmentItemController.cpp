/*
 * Shows one environment entry as locked or owned, sells it for coins and starts a round with it.
 * Ownership is a stored 1 under environmentName, which the lock, the buy button's routine and
 * UnlockBtn all rely on. OnUpdate runs FirstFrame once per scene to settle the lock, then scales
 * the entry by its place on the screen.
 */
#include "game/screens/EnvironmentItemController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/round/IngameManager.h"
#include "game/round/ServiceAccess.h"
#include "game/screens/SceneLoader.h"
#include "game/screens/ViewManager.h"
#include "game/services/CoinManager.h"
#include "game/services/ServicesManager.h"
#include "game/services/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace Varnel {

// A name with nothing stored reads as 0, thus locked. Renaming an environment therefore loses its
// purchase.
bool EnvironmentItemController::IsUnlocked() const { return engine::PlayerPrefs::GetInt(environmentName, 0) == 1; }

void EnvironmentItemController::OnCreate() {
    if (unlockPriceTxt) Expose("unlockPriceTxt", *unlockPriceTxt);
    if (unlockBtn) Expose("UnlockBtn", *unlockBtn);
    if (selectBtn) Expose("SelectBtn", *selectBtn);
    if (lockView) ExposeObject("lockView", *lockView);
}

// Runs again after OnNewScene, so it first stops the routine of the previous scene; otherwise two
// would drive the same button. A price of 0 opens the entry without storing anything, and
// IsUnlocked stays false for it.
void EnvironmentItemController::FirstFrame() {
    decided_ = true;
    StopAllRoutines();
    if (unlockPrice == 0 || IsUnlocked()) {
        lockView->SetActive(false);
        return;
    }
    lockView->SetActive(true);
    StartRoutine(CRUnlockButton());
}

engine::Routine EnvironmentItemController::CRUnlockButton() {
    // Ends for good once bought; the engine stops it when the panel closes.
    while (gameObject().ActiveInHierarchy() && !IsUnlocked()) {
        const CoinManager* wallet = Wallet();
        const bool affordable = wallet && wallet->TotalCoins() >= unlockPrice;
        // At a price of 500, a wallet of 499 disables the button and hides the price; 500 enables
        // it and shows the price.
        unlockBtn->interactable = affordable;
        unlockPriceTxt->gameObject().SetActive(affordable);
        if (affordable) unlockPriceTxt->SetText(std::to_string(unlockPrice));
        co_await engine::NextFrame{};
    }
}

// Does not compare price and wallet itself: it relies on CRUnlockButton keeping the button
// disabled while the coins fall short. The stored 1 also ends that routine at its next check.
void EnvironmentItemController::UnlockBtn() {
    ServicesManager& services = *ServicesManager::Instance;
    services.CoinManager()->RemoveTotalCoins(unlockPrice);
    if (SoundManager* sound = services.SoundManager()) sound->PlayOneSound(sound->unlock);
    engine::PlayerPrefs::SetInt(environmentName, 1);  // durable when it returns, as every store write
    lockView->SetActive(false);
}

void EnvironmentItemController::SelectBtn() {
    ViewManager& views = *ViewManager::Instance;
    views.PlayClickButtonSound();
    IngameManager::SetPillarSurfaceType(pillarSurfaceType);
    SceneLoader::SetBackground(background);
    views.bgSprite = background;
    views.bgIndx = std::stoi(background->name);  // the content check lets only decimal names through
    views.LoadScene("Ingame", 0.3f);
}

glm::vec3 EnvironmentItemController::EmphasisStep(glm::vec3 scale, float x, float left, float right, float frameSeconds) {
    // Covers a share of the remaining distance: about 7 percent per frame at 60 frames a second.
    // From a quarter second upwards it is the whole distance, never more, so a slow frame cannot
    // overshoot.
    const float f = std::clamp(4 * frameSeconds, 0.0f, 1.0f);
    glm::vec3 target(kOutsideScale);
    if (left < x && x < right) {
        const float t = (x - left) / (right - left);
        // A half sine raised by 0.75 and cut at 1. With a band from 0 to 100, x = 50 gives 1.75,
        // cut to 1, and x = 5 gives about 0.91. At the edges it meets the outside scale, so there
        // is no jump.
        target = glm::vec3(std::min(float(std::sin(double(t) * std::numbers::pi)) + 0.75f, 1.0f));
    } else if (scale == target) {
        return scale;
    }
    return scale + f * (target - scale);
}

void EnvironmentItemController::OnUpdate() {
    // Comes before the test of the band markers, so an entry without them still gets its lock
    // settled.
    if (!decided_) FirstFrame();
    if (!leftP || !rightP) return;
    const float x = gameObject().GetComponent<engine::ui::RectTransform>()->ScreenPosition().x;
    const float dt = engine::Engine::Get().time().deltaTime;
    transform().SetLocalScale(
        EmphasisStep(transform().LocalScale(), x, leftP->ScreenPosition().x, rightP->ScreenPosition().x, dt));
}

}  // namespace Varnel
