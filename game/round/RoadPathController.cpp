/*
 * Runs a road from growth to verdict. OnSetup stores the pose and opens touch after a delay,
 * OnUpdate stretches the plank while the pointer is held, and the release starts CRTipping, which
 * lays it flat and calls Decide. Decide compares the road's end with the target pillar through
 * Target and Judge, then sends the character to the pillar's centre or off the end. The road must
 * be placed before OnSetup, because OnReset returns it to the pose stored there.
 */
#include "game/round/RoadPathController.h"

#include "engine/core/EasyType.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TimedStep.h"
#include "engine/math/Math.h"
#include "game/round/CenterPillarController.h"
#include "game/round/IngameManager.h"
#include "game/round/PillarController.h"
#include "game/round/PlayerController.h"
#include "game/round/ServiceAccess.h"
#include "game/services/SoundManager.h"

#include <algorithm>
#include <cmath>

namespace Varnel {
namespace {
constexpr float kTooLongMargin = 0.05f;
constexpr float kTooShortMargin = 0.15f;
constexpr float kWindUpSeconds = 0.3f;
constexpr float kCoinSpacing = 2.0f;
constexpr float kFallAcceleration = -20.0f;
constexpr float kOutOfSightY = -20.0f;

float Along(const glm::vec3& v, bool forward) { return forward ? v.z : v.x; }
}  // namespace

// On the forward axis the far and near limits are the forward and back corners; on the other axis
// the right and left corners take those parts.
RoadLanding RoadPathController::Target(const PillarController& pillar, const CenterPillarController& centre,
                                       bool forward) {
    RoadLanding l;
    l.forwardCorner = Along(forward ? pillar.GetForwardCornerPosition() : pillar.GetRightCornerPosition(), forward);
    l.backCorner = Along(forward ? pillar.GetBackCornerPosition() : pillar.GetLeftCornerPosition(), forward);
    l.centreBack = Along(forward ? centre.GetBackCornerPosition() : centre.GetLeftCornerPosition(), forward);
    l.centreForward = Along(forward ? centre.GetForwardCornerPosition() : centre.GetRightCornerPosition(), forward);
    return l;
}

RoadOutcome RoadPathController::Judge(const RoadLanding& l) {
    // This test comes first because a road past the far corner would also pass the next one. With
    // corners at 5 and 7, an end at 7.04 still lands and 7.06 is too long.
    if (l.end - l.forwardCorner > kTooLongMargin) return RoadOutcome::TooLong;
    // The end may stop a little before the near corner: with that corner at 5, 4.86 lands and 4.84
    // is too short.
    if (l.backCorner - l.end < kTooShortMargin)
        return l.centreBack < l.end && l.end < l.centreForward ? RoadOutcome::Perfect : RoadOutcome::Landed;
    return RoadOutcome::TooShort;
}

int RoadPathController::PerfectCoinCount(float roadLength, int maxCoins) {
    // A length of 9 gives 3.5, so 3 coins. Below 2 the result is negative, which Decide's test for
    // n >= 1 catches.
    const int n = int(std::floor((roadLength - 2.0f) * 0.5f));
    return std::min(n, maxCoins);
}

glm::vec3 RoadPathController::CoinPosition(glm::vec3 topCentre, glm::vec3 axis, int i) {
    // Integer division pairs the coins: i = 1 and 2 give step 1, i = 3 and 4 give step 2. With the
    // count from PerfectCoinCount, the outermost coin stays at least 1 unit from either end of the
    // road.
    const int step = (i + 1) / 2;
    const float sign = i % 2 == 1 ? -1.0f : 1.0f;
    return topCentre + axis * (sign * kCoinSpacing * float(step));
}

glm::vec3 RoadPathController::Axis() const { return IsForward() ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0); }

float RoadPathController::Start() const { return Along(transform().Position(), IsForward()); }

float RoadPathController::Length() const {
    const auto local = meshRenderer ? meshRenderer->LocalBounds() : std::nullopt;
    if (!local) return 0;
    // Worked out from scale and local bounds, so it holds while the plank is still upright.
    return Along(transform().LocalScale(), IsForward()) * Along(local->Size(), IsForward());
}

void RoadPathController::OnSetup(float speed, float enableTouchDelay) {
    transform().SetLocalScale(glm::vec3(0.0f));
    growingSpeed = speed;
    savedPos = transform().Position();
    savedAngles = transform().LocalEulerAngles();
    // Touch stays shut until the delay is over; a pointer already held at that moment starts the
    // growth at once.
    disableTouch = true;
    StartRoutine(CREnablingTouch(enableTouchDelay));
}

engine::Routine RoadPathController::CREnablingTouch(float delay) {
    co_await engine::Seconds{delay};
    disableTouch = false;
}

void RoadPathController::OnReset() {
    // A swing-down or tipping still running would carry the fresh road away again.
    StopAllRoutines();
    // Touch is not reopened here, and a pending CREnablingTouch was stopped above; only OnSetup
    // starts that wait again.
    transform().SetLocalScale(glm::vec3(0.0f));
    transform().SetPosition(savedPos);
    transform().SetLocalEulerAngles(savedAngles);
}

void RoadPathController::OnUpdate() {
    if (disableTouch) return;
    if (PlayerController::Instance && PlayerController::Instance->IsOpenGuide()) return;
    engine::Engine& engine = engine::Engine::Get();
    const engine::Input& input = engine.input();
    if (input.GetPointerHeld()) {
        const glm::vec3 s = transform().LocalScale();
        const float grown = growingSpeed * engine.time().deltaTime;
        // Only the length grows. The other two axes jump from 0 to 1 in the first held frame,
        // which makes the plank visible.
        transform().SetLocalScale(IsForward() ? glm::vec3(1, 1, s.z + grown) : glm::vec3(s.x + grown, 1, 1));
    } else if (input.GetPointerUp()) {
        // Shut before the routine starts, so one road tips only once.
        disableTouch = true;
        if (IngameManager* round = IngameManager::Instance.Get()) {
            // The targets are fixed at the release, so the verdict is about the pillar that was
            // newest then.
            newestPillarControl = round->GetNewestPillarControl();
            newestCenterPillarControl = round->GetNewestCenterPillarControl();
        }
        StartRoutine(CRTipping());
    }
}

engine::Routine RoadPathController::CRTipping() {
    const glm::vec3 from = transform().LocalEulerAngles();
    // Both poses lean 10 degrees past upright, away from the target. The angles are blended as
    // plain numbers: from 270 to 260 is a short way, while the same start written as -90 would
    // swing almost all the way round.
    const glm::vec3 leanBack = IsForward() ? glm::vec3(260, 0, 0) : glm::vec3(0, 0, 100);
    float t = 0;
    while (t < kWindUpSeconds) {
        const float f = engine::EasyType::EaseOutCubic(engine::TimedStep(t, kWindUpSeconds));
        transform().SetLocalEulerAngles(from + (leanBack - from) * f);
        co_await engine::NextFrame{};
    }

    const glm::quat start = transform().LocalRotation();
    const glm::quat flat(1, 0, 0, 0);
    const float speed = IngameManager::Instance ? IngameManager::Instance->RoadPlacingSpeed() : 300.0f;
    // From the lean the plank has 100 degrees to fall, which takes a third of a second at a speed
    // of 300.
    const float duration = engine::math::Angle(start, flat) / speed;
    t = 0;
    while (t < duration) {
        const float f = engine::EasyType::EaseInCubic(engine::TimedStep(t, duration));
        transform().SetLocalRotation(engine::math::Nlerp(start, flat, f));
        co_await engine::NextFrame{};
    }
    // The verdict has to wait until the plank is flat, because only then does its world box span
    // the true length along the axis.
    Decide();
}

void RoadPathController::Decide() {
    PlayerController* player = PlayerController::Instance.Get();
    PillarController* pillar = newestPillarControl.Get();
    CenterPillarController* centre = newestCenterPillarControl.Get();
    if (!player || !pillar || !centre) return;

    const bool forward = IsForward();
    const engine::Bounds box = meshRenderer->WorldBounds().value_or(engine::Bounds{});
    RoadLanding landing = Target(*pillar, *centre, forward);
    landing.end = Start() + Along(box.Size(), forward);

    const glm::vec3 character = player->transform().Position();
    // Replaces only the coordinate along the road, so the character keeps its height and its
    // sideways position: (3, 0, 5) with value 9 on a forward road becomes (3, 0, 9).
    auto atAxis = [&](glm::vec3 p, float value) {
        (forward ? p.z : p.x) = value;
        return p;
    };
    // Coins are placed from the middle of the plank's top face.
    const glm::vec3 topCentre = box.center + glm::vec3(0, box.extents.y, 0);

    switch (Judge(landing)) {
    case RoadOutcome::TooLong:
        pillar->CreateFadingSquare();
        // Both misses return at once, so the walk to the pillar's centre at the end is started for
        // landed roads only.
        player->MoveToTheendOfTheBridge(atAxis(character, landing.end), true);
        return;
    case RoadOutcome::TooShort:
        player->MoveToTheendOfTheBridge(atAxis(character, landing.end), false);
        return;
    case RoadOutcome::Perfect: {
        centre->ScaleAndFadeOut();
        const int maxCoins = IngameManager::Instance ? IngameManager::Instance->MaxCoinsInOneRoad() : 0;
        const int n = PerfectCoinCount(Along(box.Size(), forward), maxCoins);
        // A road shorter than 4 units yields no coin here; the centre square still fades, without
        // the sound.
        if (n >= 1) {
            if (SoundManager* sound = Sound()) sound->PlayOneSound(sound->builtAtCenterBridge);
            for (int i = 0; i < n; ++i)
                if (IngameManager::Instance) IngameManager::Instance->CreateCoin(CoinPosition(topCentre, Axis(), i));
        }
        break;
    }
    case RoadOutcome::Landed:
        if (SoundManager* sound = Sound()) sound->PlayOneSound(sound->builtBridge);
        pillar->CreateFadingSquare();
        // A plain landing earns one coin in the middle, whatever the road's length.
        if (IngameManager::Instance) IngameManager::Instance->CreateCoin(topCentre);
        break;
    }
    StartRoutine(CRSendingToPillar(atAxis(character, Along(pillar->transform().Position(), forward))));
}

engine::Routine RoadPathController::CRSendingToPillar(glm::vec3 centre) {
    co_await engine::Seconds{0.5};
    // The player is looked up again because it may have gone during the wait.
    if (PlayerController::Instance) PlayerController::Instance->MoveToCenterOfPillar(centre);
}

void RoadPathController::RotateDown() { StartRoutine(CRRotatingDown()); }

engine::Routine RoadPathController::CRRotatingDown() {
    // Hanging from the pivot: the length axis points down, the plank's up faces the way ahead.
    const glm::quat hanging = IsForward() ? engine::math::Euler(90, 0, 0) : engine::math::Euler(0, 0, -90);
    const glm::quat start = transform().LocalRotation();
    float t = 0;
    while (t < kWindUpSeconds) {
        // The ease-in starts the swing slowly and speeds it up, as if the plank gave way.
        const float f = engine::EasyType::EaseInCubic(engine::TimedStep(t, kWindUpSeconds));
        transform().SetLocalRotation(engine::math::Nlerp(start, hanging, f));
        co_await engine::NextFrame{};
    }
    float v = 0;
    // Watches the centre of the world box rather than the pivot, which sits at one end of the
    // plank.
    while (meshRenderer->WorldBounds().value_or(engine::Bounds{}).center.y > kOutOfSightY) {
        const float dt = engine::Engine::Get().time().deltaTime;
        transform().Translate(glm::vec3(0, v * dt + kFallAcceleration * dt * dt * 0.5f, 0));
        // Speed builds up by 20 per second; once it has passed -20 it is set back to -20, so it
        // stays close to that value.
        v = v < kFallAcceleration ? kFallAcceleration : v + kFallAcceleration * dt;
        co_await engine::NextFrame{};
    }
}

}  // namespace Varnel
