#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// Position, rotation and scale of a game object relative to its parent.
// World values combine the parents' (uniform-ish scale, as game engines do).
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    const glm::vec3& LocalPosition() const { return localPosition_; }
    const glm::quat& LocalRotation() const { return localRotation_; }
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p) { localPosition_ = p; }
    void SetLocalRotation(const glm::quat& q) { localRotation_ = q; }
    void SetLocalScale(const glm::vec3& s) { localScale_ = s; }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);

    glm::vec3 Forward() const;  // world +z of this object
    glm::vec3 Right() const;    // world +x
    glm::vec3 Up() const;       // world +y
    void Translate(const glm::vec3& worldDelta) { SetPosition(Position() + worldDelta); }

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    Transform* Parent() const { return parent_; }
    // Re-parents; with keepWorld the world position, rotation and scale stay as they are.
    void SetParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& Children() const { return children_; }
    size_t ChildCount() const { return children_.size(); }
    Transform* GetChild(size_t i) const { return children_.at(i); }
    Transform* Find(std::string_view childName) const;  // direct children only
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class GameObject;
    friend class Engine;
    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

}  // namespace engine
