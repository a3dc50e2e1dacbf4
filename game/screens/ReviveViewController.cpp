/*
 * Offers a second chance before the round ends. OnShow resets the screen and starts a countdown
 * that leads to GameOver unless the player leaves first. The revive button asks for a rewarded ad
 * and continues the round on its success; the close button ends the round at once. A routine
 * drives the number and OnUpdate the bar, and the routine releases the bar through isShowPrg after
 * its first delay.
 */
#include "game/screens/ReviveViewController.h"

#include "ads/front/OxanAdsManager.h"
#include "content/screens/ScreenLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/round/IngameManager.h"
#include "game/screens/ViewManager.h"

#include <fmt/format.h>
#include <glm/common.hpp>

#include <algorithm>

namespace Varnel {
namespace {

constexpr float kShownX = 0, kRestX = 550;
constexpr float kPulseSmall = 0.86586f, kPulseLarge = 0.952446f;

void PutAtX(engine::ui::RectTransform& rect, float x) { rect.anchoredPosition.x = x; }

}  // namespace

void ReviveViewController::ShowCount(float seconds) {
    // The general format: 5 shows as 5, 4.5 as 4.5.
    reviveCounTxt->SetText(fmt::format("{:.7g}", seconds));
}

void ReviveViewController::OnShow() {
    ShowCount(5);
    allTime = kBarSeconds;
    // The bar is full and waits: OnUpdate leaves it alone until the countdown sets this flag, a
    // second from now.
    isShowPrg = false;
    imgFill->SetFillAmount(1);
    ViewManager& views = *ViewManager::Instance;
    views.ScaleRect(*reviveCounTxt->gameObject().GetComponent<engine::ui::RectTransform>(), {0, 0}, {1, 1}, 0.5f);
    views.MoveRect(*reviveBtnTrans, reviveBtnTrans->anchoredPosition, {kShownX, reviveBtnTrans->anchoredPosition.y}, 0.5f);
    views.MoveRect(*closeBtnTrans, closeBtnTrans->anchoredPosition, {kShownX, closeBtnTrans->anchoredPosition.y}, 1);
    StartRoutine(CRCountingDown(1));
}

engine::Routine ReviveViewController::CRCountingDown(float firstDelay) {
    float t = IngameManager::Instance ? IngameManager::Instance->ReviveWaitTime() : 0;
    co_await engine::Seconds{firstDelay};
    const float step = 1;
    isShowPrg = true;
    for (;;) {
        // With a wait time of 5 this shows 5, 4, 3, 2, 1 for a second each, so GameOver comes
        // about 6 s after OnShow, first delay included. Without a round manager t is 0 and the
        // routine just ends after the delay.
        if (t > 0) {
            // A successful revive or a close may have hidden the screen during the wait; the
            // countdown then stops without ending the round.
            if (!gameObject().ActiveInHierarchy()) co_return;
            ShowCount(t);
            t -= step;
            // A fifth of the step each way: the pulse takes about 0.4 s and is over before the
            // next number.
            StartRoutine(CRPulse(step / 5));
            co_await engine::Seconds{step};
        } else {
            if (IngameManager::Instance) IngameManager::Instance->GameOver();
            co_return;
        }
    }
}

engine::Routine ReviveViewController::CRPulse(float duration) {
    for (const auto& [from, to] : {std::pair{kPulseSmall, kPulseLarge}, std::pair{kPulseLarge, kPulseSmall}}) {
        float elapsed = 0;
        while (elapsed < duration) {
            elapsed += engine::Engine::Get().time().deltaTime;
            // Each leg counts its own time from 0; halfway through, the scale is about 0.909. The
            // clamp makes the leg end on its target when the last frame overshoots.
            const float s = glm::mix(from, to, std::clamp(elapsed / duration, 0.0f, 1.0f));
            reviveBtnTrans->transform().SetLocalScale({s, s, 0});
            co_await engine::NextFrame{};
        }
    }
}

void ReviveViewController::OnUpdate() {
    if (!isShowPrg) return;
    allTime -= engine::Engine::Get().time().deltaTime;
    imgFill->SetFillAmount(allTime / kBarSeconds);
    if (allTime <= 0) {
        isShowPrg = false;
        allTime = 0;
        imgFill->SetFillAmount(0);
    }
}

void ReviveViewController::ReviveBtn() {
    ViewManager& views = *ViewManager::Instance;
    views.PlayClickButtonSound();
    // The ad's callbacks can run after the screen or its round has gone, so they hold Refs that
    // are tested first, and the round is looked up only then.
    engine::Ref<ReviveViewController> self(*this);
    const auto success = [self] {
        IngameManager* round = IngameManager::Instance.Get();
        if (!round) {
            engine::Log("revive: the video rewarded after its round had gone; ignored");
            return;
        }
        round->SetContinueGame();
        if (self) self->gameObject().SetActive(false);
    };
    engine::Ref<ViewManager> viewsRef(views);
    if (views.glads) views.glads->ShowRewardAd(success, [viewsRef] {
        if (viewsRef) viewsRef->ShowNoAds();
    });
    ShowCount(5);
}

void ReviveViewController::CloseReviveViewBtn() {
    ViewManager::Instance->PlayClickButtonSound();
    if (IngameManager::Instance) IngameManager::Instance->GameOver();
    gameObject().SetActive(false);
    ShowCount(5);
}

void ReviveViewController::OnDisable() {
    // The next OnShow grows the number from 0 and slides both buttons from x 550 to 0.
    reviveCounTxt->transform().SetLocalScale(glm::vec3(0.0f));
    PutAtX(*reviveBtnTrans, kRestX);
    PutAtX(*closeBtnTrans, kRestX);
}

ReviveViewController& ReviveViewController::Build(engine::ui::RectTransform& view) {
    const content::screens::BuiltScreen screen = content::screens::BuildScreen("content/screens/revive.json", view);
    auto& revive = view.gameObject().AddComponent<ReviveViewController>();
    revive.reviveBtnTrans = screen.Rect("reviveBtnTrans");
    revive.closeBtnTrans = screen.Rect("closeBtnTrans");
    revive.reviveCounTxt = screen.Text("reviveCounTxt");
    revive.imgFill = screen.Image("imgFill");
    // One layout element gives both the rect to move and the button to press, so these two names
    // are each looked up twice.
    revive.reviveButton_ = screen.Button("reviveBtnTrans");
    revive.closeButton_ = screen.Button("closeBtnTrans");
    revive.ShowCount(5);
    revive.imgFill->SetFillAmount(1);
    return revive;
}

void ReviveViewController::OnCreate() {
    reviveButton_->AddListener([this] { ReviveBtn(); });
    closeButton_->AddListener([this] { CloseReviveViewBtn(); });
    Expose("reviveCounTxt", *reviveCounTxt);
    Expose("imgFill", *imgFill);
    Expose("ReviveBtn", *reviveButton_);
    Expose("CloseReviveViewBtn", *closeButton_);
    ExposeScale("reviveBtnTrans", *reviveBtnTrans);
    ExposeScale("reviveCounTxt", *reviveCounTxt);
}

}  // namespace Varnel
