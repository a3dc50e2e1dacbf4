#pragma once
#include <glm/glm.hpp>

#include <optional>

namespace engine {

// Axis-aligned bounding box by centre and half-size.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    glm::vec3 Size() const { return extents * 2.0f; }
    bool Contains(const glm::vec3& p) const {
        return glm::all(glm::lessThanEqual(Min(), p)) && glm::all(glm::lessThanEqual(p, Max()));
    }
    bool Intersects(const Bounds& o) const {
        return glm::all(glm::lessThanEqual(Min(), o.Max())) && glm::all(glm::lessThanEqual(o.Min(), Max()));
    }
    void Encapsulate(const glm::vec3& p) { *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p)); }
    // The world box that holds a local box after a transform (the eight corners, transformed).
    static Bounds Transformed(const Bounds& local, const glm::mat4& localToWorld);
};

// Implemented by components that know their object's local extent (mesh renderers);
// box colliders fit themselves to it.
class BoundsSource {
public:
    virtual ~BoundsSource() = default;
    virtual std::optional<Bounds> LocalBounds() const = 0;
};

}  // namespace engine
