#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "game/round/GameEnums.h"

#include <glm/vec3.hpp>

namespace Varnel {

class PillarController;
class CenterPillarController;

// How a laid road ends relative to the target pillar.
enum class RoadOutcome { TooShort, Landed, Perfect, TooLong };

// Where a road's end lies along its axis, against the target pillar and its centre square.
struct RoadLanding {
    float end = 0;           // road start + its length along the axis
    float forwardCorner = 0; // far limit of the target pillar
    float backCorner = 0;    // near limit of the target pillar
    float centreBack = 0;    // the centre square's near edge
    float centreForward = 0; // the centre square's far edge
};

// A plank standing on the pillar's corner: grows while the pointer is held, tips over on
// release and decides the move. Its pivot is the end that stands on the pillar.
class RoadPathController : public engine::Component {
public:
    Varnel::RoadPathType roadPathType = Varnel::RoadPathType::FORWARD_ROAD_PATH;
    engine::Ref<engine::MeshRenderer> meshRenderer;

    Varnel::RoadPathType RoadPathType() const { return roadPathType; }

    void OnSetup(float growingSpeed, float enableTouchDelay);
    void OnReset();
    void RotateDown();

    bool TouchEnabled() const { return !disableTouch; }
    float GrowingSpeed() const { return growingSpeed; }
    // Position along the road's axis of the end standing on the pillar.
    float Start() const;
    // Length along its axis once the road lies flat (its scale times the plank's base length).
    float Length() const;

    // The limits of the target pillar and its centre square along the road's axis (end left at 0).
    static RoadLanding Target(const PillarController& pillar, const CenterPillarController& centre, bool forward);
    // The move's outcome; a perfect landing needs the end strictly inside the centre square.
    static RoadOutcome Judge(const RoadLanding& landing);
    // Coins a perfect landing lays on a road of this length: floor((length - 2) / 2), capped.
    static int PerfectCoinCount(float roadLength, int maxCoins);
    // Where coin i of a perfect landing lies: the top centre, then -2, +2, -4, +4 ... along the axis.
    static glm::vec3 CoinPosition(glm::vec3 topCentre, glm::vec3 axis, int i);

    void OnUpdate() override;

private:
    bool IsForward() const { return roadPathType == Varnel::RoadPathType::FORWARD_ROAD_PATH; }
    glm::vec3 Axis() const;
    engine::Routine CREnablingTouch(float delay);
    engine::Routine CRTipping();
    engine::Routine CRRotatingDown();
    void Decide();
    engine::Routine CRSendingToPillar(glm::vec3 centre);

    engine::Ref<PillarController> newestPillarControl;
    engine::Ref<CenterPillarController> newestCenterPillarControl;
    glm::vec3 savedPos{0.0f};
    glm::vec3 savedAngles{0.0f};
    float growingSpeed = 0;
    bool disableTouch = true;
};

}  // namespace Varnel
