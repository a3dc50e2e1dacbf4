/*
 * Each late update drops expired points from the front of the list, then adds the object's
 * position if it has moved far enough.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/LiveSet.h"

namespace engine {
namespace {
constexpr size_t kReservedPoints = 128;
float Distance2(const glm::vec3& a, const glm::vec3& b) { return glm::dot(a - b, a - b); }
}  // namespace

void TrailRenderer::OnEnable() {
    points_.clear();
    points_.reserve(kReservedPoints);
    LiveSet<TrailRenderer>::Add(this);
}

void TrailRenderer::OnDisable() { LiveSet<TrailRenderer>::Remove(this); }

void TrailRenderer::OnLateUpdate() {
    const double now = Engine::Get().time().time;
    // Points are appended in time order, so the expired ones come first and the count can stop at
    // the first live point.
    size_t expired = 0;
    while (expired < points_.size() && now - points_[expired].born > time) ++expired;
    points_.erase(points_.begin(), points_.begin() + long(expired));
    // Expiry has already run here, so a trail that no longer emits still fades out.
    if (!emitting) return;
    const glm::vec3 here = transform().Position();
    if (points_.empty() || Distance2(points_.back().position, here) >= minVertexDistance * minVertexDistance)
        points_.push_back({here, now});
}

}  // namespace engine
