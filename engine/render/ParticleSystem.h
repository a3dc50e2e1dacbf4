#pragma once
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

// CPU particles: bursts of quads that fly out, fall, shrink and fade. Simulated after the
// late updates; drawn as camera-facing quads.
class ParticleSystem : public Component {
public:
    struct Burst { float time = 0; int count = 10; };

    ParticleSystem();

    float duration = 1.0f;
    bool loop = false;
    bool playOnEnable = false;
    float startLifetime = 1.0f;
    float startLifetimeMultiplier = 1.0f;
    float startSpeed = 5.0f;
    float startSize = 0.5f;
    Color startColor{1.0f};
    float gravity = 9.81f;  // world units per second squared, scaled per system
    float spread = 1.0f;    // 0: along the object's +y only; 1: a full hemisphere
    float emissionRate = 0; // particles per second besides the bursts
    std::vector<Burst> bursts{Burst{}};
    int maxParticles = 200;
    MaterialPtr material;

    struct Particle { glm::vec3 position, velocity; float age, lifetime, size; Color color; };

    void Play();
    void Stop(bool clear = false);
    bool IsPlaying() const { return playing_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Advances the simulation; the engine calls it once per frame for every active system.
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Emit(int count);
    float NextRandom();  // [0, 1); a source of its own, so effects never shift the game's random sequence
    std::vector<Particle> particles_;
    float playTime_ = 0;
    float emitCarry_ = 0;
    size_t nextBurst_ = 0;
    bool playing_ = false;
    uint64_t seed_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace engine
