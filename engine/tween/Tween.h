#pragma once
#include "engine/core/Object.h"

#include <glm/vec3.hpp>

#include <functional>
#include <memory>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::tween {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic };
float Evaluate(Ease ease, float t);

enum class LoopType { Restart, Yoyo };

// A running animation, advanced once per frame on game time after the late updates. It ends
// after its duration (with its final value set and its completion run), when killed, or
// silently when its target object is destroyed.
class Tween {
public:
    virtual ~Tween() = default;

    Tween& SetEase(Ease ease) { ease_ = ease; return *this; }
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: for ever
    Tween& OnComplete(std::function<void()> action) { onComplete_ = std::move(action); return *this; }
    // Ties the tween's life to an object (tweens of a transform are tied to its object).
    Tween& SetTarget(GameObject& target);

    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }
    void Kill() { killed_ = true; }  // no completion

    bool IsActive() const { return !killed_ && !finished_; }
    bool IsPlaying() const { return IsActive() && !paused_; }
    float Duration() const { return duration_; }
    float Elapsed() const { return elapsed_; }  // within the current loop
    int CompletedLoops() const { return completedLoops_; }

    // Called by the tween system.
    void Step(float dt);
    bool Finished() const { return killed_ || finished_; }

protected:
    explicit Tween(float duration, Ease ease = Ease::OutQuad) : duration_(duration), ease_(ease) {}
    // Sets the animated value at a fraction: raw is 0..1 through the loop, eased after the ease.
    virtual void Apply(float raw, float eased) = 0;
    virtual void OnFirstStep() {}  // reads start values when the tween begins

private:
    float duration_;
    Ease ease_;
    float elapsed_ = 0;
    int loops_ = 1;
    int completedLoops_ = 0;
    LoopType loopType_ = LoopType::Restart;
    bool started_ = false, paused_ = false, killed_ = false, finished_ = false;
    bool hasTarget_ = false;
    Ref<GameObject> target_;
    std::function<void()> onComplete_;
};

using TweenPtr = std::shared_ptr<Tween>;

// Scales from the current scale (read on the first step) to `to`.
TweenPtr ScaleTo(Transform& target, glm::vec3 to, float duration);
TweenPtr Scale(Transform& target, glm::vec3 from, glm::vec3 to, float duration);
// Turns about z from one angle to another in degrees, along the whole way: a turn from 0 to
// -2450 makes almost seven clockwise revolutions. Quadratic ease-out unless set otherwise.
TweenPtr RotateZ(Transform& target, float fromDegrees, float toDegrees, float duration);
// Shakes the scale around its value at the start: vibrato wobbles per second, each in a
// direction turned by about 180 degrees (± randomness) from the last, of strength (shrinking
// to nothing over the duration with fadeOut), ending back on the start scale.
TweenPtr ShakeScale(Transform& target, float duration, float strength, float vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
// A float from one value to another, reported each step.
TweenPtr Timer(float from, float to, float duration, std::function<void(float)> onUpdate = {});

// Running tweens of the current engine (for tests and diagnostics).
size_t ActiveTweens();
void KillAll();

}  // namespace engine::tween
