/*
 * Declares the character as a shared instance that the road code drives. After a road has come
 * down, it calls either MoveToCenterOfPillar or MoveToTheendOfTheBridge. Both only start a routine
 * and return at once, so the walk is still ahead when the caller goes on. A new move does not
 * cancel a running one, and two at once would both write the position.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/round/GameEnums.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Varnel {

// The character of the round: turns towards each new pillar, walks over a landed road to the
// pillar's centre, or walks to the end of a missed road and tumbles off under physics.
class PlayerController : public engine::Component {
public:
    // Claimed in OnCreate and released in OnDestroy; the road code tests it before use, again
    // after each wait.
    static engine::Ref<PlayerController> Instance;
    static engine::Event<Varnel::PlayerState> PlayerStateChanged;
    static constexpr std::string_view GreenHandGuideKey = "GreenHandGuide";
    // The character's first-frame set-up runs before the round start.
    static constexpr int kExecutionOrder = -100;
    int ExecutionOrder() const override { return kExecutionOrder; }

    // Scene settings.
    float movingSpeed = 10;
    // Divides the angle of a turn to give its seconds, so it must be above 0.
    float rotatingSpeed = 30;
    // Kinematic from the start of the round, except between the start of a fall and the moment the
    // character is out of sight.
    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::BoxCollider> meshCollider;
    engine::Ref<engine::GameObject> leftTrailTrans;
    engine::Ref<engine::GameObject> rightTrailTrans;
    engine::Ref<engine::GameObject> GreenHandGuide;
    std::vector<engine::Ref<engine::GameObject>> sb;

    Varnel::PlayerState PlayerState() const { return playerState; }
    bool IsOpenGuide() const { return isOpenGuide; }
    const glm::vec3& SavedPosition() const { return savedPosition; }
    const glm::vec3& SavedAngles() const { return savedAngles; }

    void RotatePlayer(const glm::vec3& lookPos);
    void MoveToCenterOfPillar(const glm::vec3& endPos);
    // The flag picks the fall: true pushes the character forward off the end, false drops it
    // together with the road.
    void MoveToTheendOfTheBridge(const glm::vec3& endPos, bool isTheBrigdeOverThePillar);
    void CloseGreenHandGuide();

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetState(Varnel::PlayerState state);
    void HandleGameStateChanged(Varnel::IngameState state);
    void DressInSelectedSkin();
    engine::Routine CRRotating(glm::quat target);
    engine::Routine CRWalking(glm::vec3 endPos);
    engine::Routine CRMovingToCenter(glm::vec3 endPos);
    engine::Routine CRFalling(glm::vec3 endPos, bool overThePillar);
    engine::Routine CRWatchingFall();
    void Die();

    Varnel::PlayerState playerState = Varnel::PlayerState::Player_Prepare;
    // Where the last completed walk to a pillar ended; the origin until then.
    glm::vec3 savedPosition{0.0f};
    // Local angles at the moment of death, before the tumble.
    glm::vec3 savedAngles{0.0f};
    bool isOpenGuide = false;
    engine::Event<Varnel::IngameState>::Id gameStateHandler_ = 0;
};

}  // namespace Varnel
