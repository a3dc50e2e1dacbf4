#pragma once
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

// Leaves a fading ribbon behind its object: a point is added each frame the object moves,
// and points older than `time` seconds drop off.
class TrailRenderer : public Component {
public:
    float time = 0.5f;         // lifetime of a point
    float startWidth = 0.5f;
    float endWidth = 0.0f;
    Color startColor{1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance = 0.1f;
    bool emitting = true;
    MaterialPtr material;

    struct Point { glm::vec3 position; double born; };
    const std::vector<Point>& Points() const { return points_; }
    void Clear() { points_.clear(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    std::vector<Point> points_;
};

}  // namespace engine
