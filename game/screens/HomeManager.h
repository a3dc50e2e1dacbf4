#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/round/PillarTypeData.h"

#include <vector>

namespace engine {
class MeshFilter;
class MeshRenderer;
}  // namespace engine

namespace Varnel {

// The "Home" scene's start: the frame rate, the home screen, and the preview of the selected
// skin on a pillar of the current surface style.
class HomeManager : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> characterMeshRender;
    engine::Ref<engine::MeshFilter> characterMeshFilter;
    engine::Ref<engine::MeshRenderer> mediumPillarMeshRender;
    engine::Ref<engine::MeshFilter> mediumPillarMeshFilter;
    std::vector<Varnel::PillarTypeData> pillarTypeDatas;

    void OnStart() override;
};

}  // namespace Varnel
