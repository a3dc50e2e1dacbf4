/*
 * World poses are computed on demand and not cached: the getters walk the parent_ links up to the
 * root, so a change to a parent shows in its children at once. The world setters go the other way
 * and store the local value that the current parent maps back to the requested one. SetParent
 * joins the two, reading the world pose before it changes the links and writing it back after. The
 * walks end only because the links form no cycle.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

glm::vec3 Transform::LocalEulerAngles() const { return math::EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { localRotation_ = math::Euler(d); }

glm::vec3 Transform::Position() const {
    glm::vec3 p = localPosition_;
    // Each parent scales the point, then turns it, then shifts it: a local x of 1 under an
    // unrotated parent at x = 5 with scale 2 ends at 5 + 2 * 1 = 7.
    for (const Transform* t = parent_; t; t = t->parent_)
        p = t->localPosition_ + t->localRotation_ * (t->localScale_ * p);
    return p;
}

glm::quat Transform::Rotation() const {
    glm::quat q = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
    return q;
}

glm::vec3 Transform::LossyScale() const {
    glm::vec3 s = localScale_;
    // Scales multiply axis by axis without regard to rotation; the skew of a turned child under an
    // uneven scale shows only in LocalToWorld.
    for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
    return s;
}

namespace {
glm::vec3 SafeDivide(const glm::vec3& a, const glm::vec3& b) {
    // A parent axis scaled to zero cannot be undone; 0 keeps infinities and NaN out of the local
    // value.
    auto d = [](float x, float y) { return y != 0.0f ? x / y : 0.0f; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

void Transform::SetPosition(const glm::vec3& world) {
    if (!parent_) {
        localPosition_ = world;
        return;
    }
    // Undoes the steps of Position in reverse: x = 7 under a parent at 5 with scale 2 is stored as
    // (7 - 5) / 2 = 1.
    localPosition_ = SafeDivide(glm::inverse(parent_->Rotation()) * (world - parent_->Position()), parent_->LossyScale());
}

void Transform::SetRotation(const glm::quat& world) {
    localRotation_ = parent_ ? glm::inverse(parent_->Rotation()) * world : world;
}

glm::vec3 Transform::EulerAngles() const { return math::EulerAngles(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(math::Euler(d)); }

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::LocalToWorld() const {
    glm::mat4 m = LocalMatrix();
    for (const Transform* t = parent_; t; t = t->parent_) m = t->LocalMatrix() * m;
    return m;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(world, 1.0f));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this, so a transform counts as its own child and SetParent also refuses
    // to parent it to itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : children_)
        if (!c->owner_.IsDestroyed() && c->owner_.Name() == childName) return c;
    return nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    if (owner_.IsDestroyed() || (parent && parent->owner_.IsDestroyed())) {
        Log("cannot re-parent '{}': {} destroyed", owner_.Name(), owner_.IsDestroyed() ? "it is" : "the new parent is");
        return;
    }
    if (parent && parent->IsChildOf(*this)) {
        Log("cannot parent '{}' under its own descendant", owner_.Name());
        return;
    }
    const glm::vec3 worldPos = Position();
    const glm::quat worldRot = Rotation();
    const glm::vec3 worldScale = LossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        localScale_ = parent_ ? SafeDivide(worldScale, parent_->LossyScale()) : worldScale;
    }
    owner_.RefreshActive();
}

}  // namespace engine
