#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "game/round/GameEnums.h"

namespace Varnel {

// A coin laid on a road: grows in, spins, and is picked up when the character drives through.
class ItemController : public engine::Component {
public:
    float minRotatingSpeed = 150;
    float maxRotatingSpeed = 350;
    engine::Ref<engine::MeshRenderer> meshRender;
    ItemType itemType = ItemType::COIN;

    float RotatingSpeed() const { return rotatingSpeed; }

    void OnSetup();
    // Leaves any parent and switches off, which returns the coin to the pool.
    void DeactivateObject();

    void OnUpdate() override;
    void OnTriggerEnter(engine::GameObject& other) override;

private:
    engine::Routine CRGrowing();
    float rotatingSpeed = 0;
};

}  // namespace Varnel
