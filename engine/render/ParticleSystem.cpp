/*
 * Emits and moves particles on the CPU. The first system enabled in an engine registers one
 * LateUpdate step, which calls Simulate on every enabled system. Play resets the clock, the
 * emission carry and the burst index; Simulate then turns elapsed time into Emit calls and ages,
 * moves and removes particles. Living particles carry on after playing ends, until their lifetime
 * runs out.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/render/LiveSet.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Whether the engine has the LateUpdate step that simulates every enabled system.
struct SimulationStep {};

void EnsureSimulationStep() {
    Engine& engine = Engine::Get();
    if (engine.services().Find<SimulationStep>()) return;
    engine.services().Get<SimulationStep>();
    engine.AddSystem(Phase::LateUpdate, [] {
        const float dt = Engine::Get().time().deltaTime;
        for (ParticleSystem* p : LiveSet<ParticleSystem>::All()) p->Simulate(dt);
    });
}

}  // namespace

// Room for the particles is made when the system is built, not when it first plays.
ParticleSystem::ParticleSystem() { particles_.reserve(size_t(maxParticles)); }

void ParticleSystem::OnEnable() {
    particles_.reserve(size_t(std::max(maxParticles, 0)));  // grows only if maxParticles was raised
    seed_ ^= reinterpret_cast<uintptr_t>(this);
    LiveSet<ParticleSystem>::Add(this);
    EnsureSimulationStep();
    if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    Stop(true);
    LiveSet<ParticleSystem>::Remove(this);
}

void ParticleSystem::Play() {
    playing_ = true;
    playTime_ = 0;
    emitCarry_ = 0;
    nextBurst_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

float ParticleSystem::NextRandom() {
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 7;
    seed_ ^= seed_ << 17;
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and 1 is
    // never reached.
    return float(seed_ >> 40) / float(1u << 24);
}

void ParticleSystem::Emit(int count) {
    const glm::vec3 origin = transform().Position();
    const glm::quat rotation = transform().Rotation();
    const float lifetime = startLifetime * startLifetimeMultiplier;
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        // A direction in the cone around +y whose half-angle grows with spread (1: hemisphere).
        const float azimuth = NextRandom() * 6.2831853f;
        // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone. A
        // spread of 0.5 gives cosines down to 0.5, which is 60 degrees from +y.
        const float cosPolar = 1.0f - NextRandom() * std::clamp(spread, 0.0f, 1.0f);
        const float sinPolar = std::sqrt(std::max(0.0f, 1.0f - cosPolar * cosPolar));
        const glm::vec3 local(sinPolar * std::cos(azimuth), cosPolar, sinPolar * std::sin(azimuth));
        const float speed = startSpeed * (0.5f + 0.5f * NextRandom());
        particles_.push_back({origin, rotation * local * speed, 0.0f, lifetime, startSize, startColor});
    }
}

void ParticleSystem::Simulate(float dt) {
    if (playing_) {
        const float before = playTime_;
        playTime_ += dt;
        // The loop stops at the first burst not yet due, so bursts must be sorted by time.
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= playTime_)
            Emit(bursts[nextBurst_++].count);
        if (emissionRate > 0) {
            // Only time within duration counts, and fractions carry over: 30 per second at 0.02 s
            // adds 0.6, so the first step emits none and the second emits one, carrying 0.2.
            emitCarry_ += emissionRate * (std::min(playTime_, duration) - std::min(before, duration));
            const int whole = int(emitCarry_);
            emitCarry_ -= float(whole);
            Emit(whole);
        }
        if (playTime_ >= duration) {
            if (loop) {
                playTime_ -= duration;
                nextBurst_ = 0;
            } else {
                playing_ = false;
            }
        }
    }
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, so i stays put to process it next; the order of
            // particles is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
}

}  // namespace engine
