/*
 * Moves the character with routines that write its transform, and hands it to physics only for a
 * fall. A landed road leads through CRMovingToCenter, which asks the round for the next pillar
 * once the walk is over. A missed road leads through CRFalling, Die and CRWatchingFall, which
 * reports the death when the character has dropped out of sight. These two paths record
 * savedPosition and savedAngles, which a revived round puts back.
 */
#include "game/round/PlayerController.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/TimedStep.h"
#include "engine/math/Math.h"
#include "engine/store/Store.h"
#include "game/progression/CharacterContainer.h"
#include "game/progression/CharacterInforController.h"
#include "game/round/IngameManager.h"
#include "game/round/ServiceAccess.h"
#include "game/services/ShareManager.h"
#include "game/services/SoundManager.h"

namespace Varnel {

engine::Ref<PlayerController> PlayerController::Instance;
engine::Event<Varnel::PlayerState> PlayerController::PlayerStateChanged;

namespace {
constexpr float kOutOfSightY = -20.0f;
constexpr float kTumbleTorque = 50.0f;
}  // namespace

void PlayerController::OnCreate() {
    ClaimInstance(Instance, *this);
    // The guide counts as open while the key is absent; the value stored under it is not looked
    // at.
    isOpenGuide = !engine::PlayerPrefs::HasKey(GreenHandGuideKey);
    if (GreenHandGuide) GreenHandGuide->SetActive(isOpenGuide);
}

void PlayerController::OnDestroy() { ReleaseInstance(Instance, *this); }

void PlayerController::OnEnable() {
    // The id is kept because OnDisable needs it to remove this handler again.
    gameStateHandler_ = IngameManager::GameStateChanged.Add([this](Varnel::IngameState s) { HandleGameStateChanged(s); });
}

void PlayerController::OnDisable() { IngameManager::GameStateChanged.Remove(gameStateHandler_); }

void PlayerController::OnStart() {
    SetState(Varnel::PlayerState::Player_Prepare);
    DressInSelectedSkin();
    // A kinematic body is not pulled down by gravity while the walking routines place it by hand.
    if (rigid) rigid->SetKinematic(true);
}

// Copies the look of the selected skin onto this object; with no skin container or no selection,
// the look set in the scene stays.
void PlayerController::DressInSelectedSkin() {
    CharacterContainer* skins = Skins();
    CharacterInforController* skin = skins ? skins->SelectedCharacter() : nullptr;
    if (!skin) return;
    if (engine::MeshFilter* source = skin->GetMeshFilter(0); source && meshFilter) meshFilter->sharedMesh = source->sharedMesh;
    if (meshRenderer) meshRenderer->sharedMaterials = skin->GetAllMeshMaterials();
    // The anchors are offsets within the skin model, so they are placed relative to the character.
    if (leftTrailTrans) leftTrailTrans->transform().SetPosition(transform().TransformPoint(skin->LeftTrailPos()));
    if (rightTrailTrans) rightTrailTrans->transform().SetPosition(transform().TransformPoint(skin->RightTrailPos()));
}

// Setting the current state again is dropped, so listeners hear real changes only. OnStart's
// Player_Prepare therefore raises nothing while the field still has its initial value.
void PlayerController::SetState(Varnel::PlayerState state) {
    if (state == playerState) return;
    playerState = state;
    PlayerStateChanged.Raise(state);
}

void PlayerController::HandleGameStateChanged(Varnel::IngameState state) {
    if (state != IngameState::Ingame_Playing) return;
    SetState(Varnel::PlayerState::Player_Living);
    // A revival undoes what the fall left behind: the hidden mesh, the position and the tumbled
    // angles.
    if (IngameManager::Instance && IngameManager::Instance->IsRevived()) {
        if (meshRenderer) meshRenderer->visible = true;
        transform().SetPosition(savedPosition);
        transform().SetLocalEulerAngles(savedAngles);
    }
}

void PlayerController::RotatePlayer(const glm::vec3& lookPos) {
    const glm::vec3 own = transform().Position();
    // The height difference is dropped so that the character turns without tilting. A zero vector
    // is left as it is, because normalising it would divide by zero.
    glm::vec3 direction(lookPos.x - own.x, 0.0f, lookPos.z - own.z);
    if (glm::length(direction) > 0) direction = glm::normalize(direction);
    StartRoutine(CRRotating(engine::math::LookRotation(direction)));
}

engine::Routine PlayerController::CRRotating(glm::quat target) {
    const glm::quat start = transform().LocalRotation();
    const float angle = engine::math::Angle(start, target);
    if (angle < 0.5f) co_return;
    // The turn takes time in proportion to its angle: 90 at a rotatingSpeed of 30 lasts 3 seconds.
    const float duration = angle / rotatingSpeed;
    float t = 0;
    while (t < duration) {
        transform().SetLocalRotation(engine::math::Nlerp(start, target, engine::TimedStep(t, duration)));
        co_await engine::NextFrame{};
    }
}

// Walks a straight line in distance / movingSpeed seconds, so 5 units at speed 10 take 0.5.
// TimedStep also advances t, which is what ends the loop; if endPos is the start, the loop is
// skipped.
engine::Routine PlayerController::CRWalking(glm::vec3 endPos) {
    const glm::vec3 start = transform().Position();
    const float duration = glm::distance(start, endPos) / movingSpeed;
    float t = 0;
    while (t < duration) {
        transform().SetPosition(start + (endPos - start) * engine::TimedStep(t, duration));
        co_await engine::NextFrame{};
    }
}

void PlayerController::MoveToCenterOfPillar(const glm::vec3& endPos) { StartRoutine(CRMovingToCenter(endPos)); }

engine::Routine PlayerController::CRMovingToCenter(glm::vec3 endPos) {
    // The round is told the walking time before the walk begins, worked out as in CRWalking so
    // that both last equally long.
    if (IngameManager::Instance)
        IngameManager::Instance->UpdatePillarPassed(glm::distance(transform().Position(), endPos) / movingSpeed);
    co_await CRWalking(endPos);
    if (IngameManager::Instance) IngameManager::Instance->CreateNextPillar();
    // Saved only on arrival, so a death on the next road brings the character back to this pillar.
    savedPosition = transform().Position();
}

void PlayerController::MoveToTheendOfTheBridge(const glm::vec3& endPos, bool isTheBrigdeOverThePillar) {
    StartRoutine(CRFalling(endPos, isTheBrigdeOverThePillar));
}

engine::Routine PlayerController::CRFalling(glm::vec3 endPos, bool overThePillar) {
    co_await CRWalking(endPos);
    // Die has to come before the body is released: it stores the angles, which the torque below
    // would already have changed.
    Die();
    if (!overThePillar) {
        // Short road: the plank swings down under the character, which after 0.2 seconds gets a
        // fixed downward speed and a spin.
        if (IngameManager::Instance) IngameManager::Instance->RotateDownLastRoadPath();
        if (rigid) rigid->SetKinematic(false);
        co_await engine::Seconds{0.2};
        if (rigid) {
            rigid->SetVelocity(glm::vec3(0, -10, 0));
            rigid->AddTorque(glm::vec3(0, 0, kTumbleTorque));
        }
    } else if (rigid) {
        rigid->SetKinematic(false);
        // Long road: the push along the walking direction carries the character on over the road's
        // end.
        rigid->AddImpulse(transform().Forward() * movingSpeed);
        rigid->AddTorque(glm::vec3(0, 0, kTumbleTorque));
    }
}

void PlayerController::Die() {
    SetState(Varnel::PlayerState::Player_Died);
    if (SoundManager* sound = Sound()) sound->PlayOneSound(sound->playerDied);
    if (ShareManager* share = Share()) share->CreateScreenshot();
    savedAngles = transform().LocalEulerAngles();
    StartRoutine(CRWatchingFall());
}

engine::Routine PlayerController::CRWatchingFall() {
    while (transform().Position().y > kOutOfSightY) co_await engine::NextFrame{};
    // The body is made kinematic before the death is reported, so a position set by a revival is
    // not carried off by the old fall.
    if (meshRenderer) meshRenderer->visible = false;
    if (rigid) rigid->SetKinematic(true);
    if (IngameManager::Instance) IngameManager::Instance->HandlePlayerDied();
}

void PlayerController::CloseGreenHandGuide() {
    if (GreenHandGuide) GreenHandGuide->SetActive(false);
    // Roads ignore the pointer while isOpenGuide is true, so the delay keeps a quick tap on the
    // guide from also growing or tipping a road.
    Invoke(0.1, [this] { isOpenGuide = false; });
}

}  // namespace Varnel
