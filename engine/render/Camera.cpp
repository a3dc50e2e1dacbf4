/*
 * Turns a camera's transform and lens settings into view and projection matrices, maps world
 * points to pixels with them, and tests boxes against the resulting view volume. Cameras and
 * lights join their LiveSet on enable and leave it on disable. Both Main lookups read those sets,
 * so a disabled component is not found and the result is null when the set is empty.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/render/LiveSet.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <iterator>

namespace engine {

bool OutsideView(const Bounds& box, const glm::mat4& clipFromLocal) {
    int outside[6] = {};  // corners beyond each of the six clip planes
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 sign((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
        const glm::vec4 p = clipFromLocal * glm::vec4(box.center + sign * box.extents, 1.0f);
        outside[0] += p.x < -p.w, outside[1] += p.x > p.w;
        outside[2] += p.y < -p.w, outside[3] += p.y > p.w;
        outside[4] += p.z < -p.w, outside[5] += p.z > p.w;
    }
    // All eight corners must lie beyond the same plane. A box near an edge of the volume can
    // therefore pass although nothing of it shows, but a visible box is not rejected.
    return std::find(std::begin(outside), std::end(outside), 8) != std::end(outside);
}

// The engine's axes are left-handed (x right, y up, z forward), hence the LH matrices.
glm::mat4 Camera::View() const {
    const Transform& t = transform();
    const glm::vec3 eye = t.Position();
    return glm::lookAtLH(eye, eye + t.Forward(), t.Up());
}

glm::mat4 Camera::Projection(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect > 0 ? aspect : 1.0f, nearClip, farClip);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::ivec2 screen) const {
    const float aspect = screen.y > 0 ? float(screen.x) / float(screen.y) : 1.0f;
    const glm::vec4 clip = Projection(aspect) * View() * glm::vec4(world, 1.0f);
    // A point level with the eye has w = 0; the tiny value keeps the division finite.
    const float w = clip.w != 0 ? clip.w : 1e-6f;
    const glm::vec2 ndc(clip.x / w, clip.y / w);
    const float depth = glm::dot(world - transform().Position(), transform().Forward());
    // NDC y points up while pixels count down: on a screen 200 high, ndc.y = 1 gives 0 and -1
    // gives 200.
    return {(ndc.x * 0.5f + 0.5f) * screen.x, (0.5f - ndc.y * 0.5f) * screen.y, depth};
}

Camera* Camera::Main() {
    const auto& all = LiveSet<Camera>::All();
    for (Camera* c : all)
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return all.empty() ? nullptr : all.front();
}

void Camera::OnEnable() { LiveSet<Camera>::Add(this); }
void Camera::OnDisable() { LiveSet<Camera>::Remove(this); }

glm::vec3 DirectionalLight::Direction() const { return transform().Forward(); }

DirectionalLight* DirectionalLight::Main() {
    const auto& all = LiveSet<DirectionalLight>::All();
    return all.empty() ? nullptr : all.front();
}

void DirectionalLight::OnEnable() { LiveSet<DirectionalLight>::Add(this); }
void DirectionalLight::OnDisable() { LiveSet<DirectionalLight>::Remove(this); }

}  // namespace engine
