#pragma once
#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Color.h"

#include <glm/glm.hpp>

namespace engine {

// Perspective camera looking along its object's +z.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Color clearColor{0.19f, 0.3f, 0.47f, 1.0f};
    bool clearToBackground = true;  // draw the background picture (if any) instead of the colour
    bool depthTexture = false;
    int depth = 0;  // cameras draw in increasing depth

    glm::mat4 View() const;
    glm::mat4 Projection(float aspect) const;
    // World point to screen pixels (origin top left); z is the distance in front of the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::ivec2 screen) const;

    static Camera* Main();  // the first active camera with the tag "MainCamera", else any

    void OnEnable() override;
    void OnDisable() override;
};

// Whether a local box lies wholly outside one side of the view volume of `clipFromLocal`
// (projection * view * model), so that nothing of it can be seen.
bool OutsideView(const Bounds& box, const glm::mat4& clipFromLocal);

// The one directional light and the ambient light of the scene.
class DirectionalLight : public Component {
public:
    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;
    Color ambient{0.45f, 0.45f, 0.5f, 1.0f};
    glm::vec3 Direction() const;  // world direction the light travels (object's +z)
    static DirectionalLight* Main();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
