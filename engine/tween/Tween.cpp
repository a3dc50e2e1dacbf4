/*
 * Keeps one list of running tweens per engine and moves them on by the frame's delta time in the
 * LateUpdate phase. The factory functions build a tween class, append it to that list and hand
 * back a shared pointer, so ease, loops and completion can still be set before its first step.
 * Tween::Step owns the timing, looping and ending, while the classes here turn a fraction into a
 * scale, an angle or a callback value. Ended tweens leave the list at the end of the pass, so
 * killing one just sets a flag.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <algorithm>
#include <numbers>
#include <optional>
#include <random>
#include <vector>

namespace engine::tween {
namespace {

// The engine's tweens, stepped in its LateUpdate step.
struct World {
    std::vector<TweenPtr> tweens;
    std::mt19937 shakeRandom{0x5ba4e};  // cosmetic: shakes do not disturb the game's seeded draws

    // Walks by index up to a count taken beforehand, because a callback may start a tween and
    // push_back can then reallocate the list, which would break iterators. Erasing waits until the
    // loop is over, so indices stay valid throughout.
    void Step(float dt) {
        // Tweens started by a completion join in the next frame.
        const size_t count = tweens.size();
        for (size_t i = 0; i < count; ++i) tweens[i]->Step(dt);
        std::erase_if(tweens, [](const TweenPtr& t) { return t->Finished(); });
    }
};

// The first call creates the list and registers its step; later calls find it and return early.
// Registering on each call would step every tween several times per frame. The system keeps a raw
// pointer, so the World must stay at its address for as long as the system runs.
World& CurrentWorld() {
    Engine& engine = Engine::Get();
    if (World* world = engine.services().Find<World>()) return *world;
    World* world = &engine.services().Get<World>();
    engine.AddSystem(Phase::LateUpdate, [world] { world->Step(Engine::Get().time().deltaTime); });
    return *world;
}

template <class T, class... Args>
TweenPtr Start(Args&&... args) {
    auto tween = std::make_shared<T>(std::forward<Args>(args)...);
    CurrentWorld().tweens.push_back(tween);
    return tween;
}

// Reached through CurrentWorld, so the shake sequence restarts from the same seed with each new
// engine.
std::mt19937& ShakeRandom() { return CurrentWorld().shakeRandom; }

class ScaleTween : public Tween {
public:
    // An absent from is remembered in fromCurrent_, and the 1 stored meanwhile is replaced in
    // OnFirstStep. The transform is held by plain reference, so SetTarget is what keeps Apply from
    // running after its object is destroyed.
    ScaleTween(Transform& target, std::optional<glm::vec3> from, glm::vec3 to, float duration)
        : Tween(duration), target_(target), from_(from.value_or(glm::vec3(1))), fromCurrent_(!from), to_(to) {
        SetTarget(target.gameObject());
    }

private:
    void OnFirstStep() override {
        if (fromCurrent_) from_ = target_.LocalScale();
    }
    void Apply(float, float e) override { target_.SetLocalScale(from_ + (to_ - from_) * e); }
    Transform& target_;
    glm::vec3 from_;
    bool fromCurrent_;
    glm::vec3 to_;
};

class RotateZTween : public Tween {
public:
    RotateZTween(Transform& target, float from, float to, float duration) : Tween(duration), target_(target), from_(from), to_(to) {
        SetTarget(target.gameObject());
    }

private:
    // Takes x and y as they are when the tween begins and writes them back each step; z is
    // replaced outright, so the object's earlier z angle plays no part.
    void OnFirstStep() override { base_ = target_.LocalEulerAngles(); }
    void Apply(float, float e) override { target_.SetLocalEulerAngles({base_.x, base_.y, from_ + (to_ - from_) * e}); }
    Transform& target_;
    float from_, to_;
    glm::vec3 base_{0.0f};
};

class ShakeTween : public Tween {
public:
    ShakeTween(Transform& target, float duration, float strength, float vibrato, float randomness, bool fadeOut)
        : Tween(duration, Ease::Linear), target_(target), strength_(strength), randomness_(randomness), fadeOut_(fadeOut) {
        SetTarget(target.gameObject());
        // At least two wobbles, so that one displaced point lies between the two resting ends.
        // With vibrato 10 and duration 0.5 there are 5.
        wobbles_ = std::max(2, int(vibrato * duration));
    }

private:
    void OnFirstStep() override {
        base_ = target_.LocalScale();
        constexpr float kDeg = std::numbers::pi_v<float> / 180;
        std::uniform_real_distribution<float> spread(-randomness_, randomness_), start(0, 360);
        float angle = start(ShakeRandom());
        // Holds one point more than there are wobbles. The first and last stay zero, which makes
        // the shake start and end on the base scale.
        offsets_.assign(size_t(wobbles_) + 1, glm::vec3(0.0f));
        for (int i = 1; i < wobbles_; ++i) {
            // A half turn plus a random deviation sends each point roughly opposite the previous
            // one.
            angle += 180 + spread(ShakeRandom());
            // With 5 wobbles and fadeOut, points 1 to 4 get 0.8, 0.6, 0.4 and 0.2 of the strength.
            const float size = strength_ * (fadeOut_ ? 1 - float(i) / float(wobbles_) : 1);
            offsets_[i] = glm::vec3(std::cos(angle * kDeg), std::sin(angle * kDeg), 0) * size;
        }
    }
    // Uses the raw fraction and ignores the eased one, so SetEase does not change a shake. With 5
    // wobbles, raw 0.5 gives at 2.5, i 2 and f 0.5, which is midway between points 2 and 3.
    void Apply(float raw, float) override {
        const float at = std::clamp(raw, 0.0f, 1.0f) * float(wobbles_);
        // At raw 1 the index would equal wobbles_ and i + 1 would run past the end; capped, the
        // last segment is used with f at 1.
        const int i = std::min(int(at), wobbles_ - 1);
        const float f = at - float(i);
        const float smooth = f * f * (3 - 2 * f);  // each wobble eases in and out
        target_.SetLocalScale(base_ + (offsets_[i] + (offsets_[i + 1] - offsets_[i]) * smooth));  // exact at the ends
    }
    Transform& target_;
    float strength_, randomness_;
    bool fadeOut_;
    int wobbles_;
    glm::vec3 base_{1.0f};
    std::vector<glm::vec3> offsets_;
};

class FloatTween : public Tween {
public:
    // Has no target object, so it runs until it finishes or is killed. Whatever onUpdate captures
    // must live that long, unless the caller ties the tween to an object with SetTarget.
    FloatTween(float from, float to, float duration, std::function<void(float)> onUpdate)
        : Tween(duration), from_(from), to_(to), onUpdate_(std::move(onUpdate)) {}

private:
    void Apply(float, float e) override {
        if (onUpdate_) onUpdate_(from_ + (to_ - from_) * e);
    }
    float from_, to_;
    std::function<void(float)> onUpdate_;
};

}  // namespace

// Each curve maps 0 to 0 and 1 to 1, so a finished tween lands on its end value. The halves of
// InOutQuad meet at 0.5.
float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::OutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
    }
    return t;
}

// Negative counts repeat until killed; 0 behaves like 1, since the end is tested after a whole
// pass.
Tween& Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops;
    loopType_ = type;
    return *this;
}

Tween& Tween::SetTarget(GameObject& target) {
    target_ = Ref<GameObject>(target);
    // An empty Ref alone cannot tell a tween that never had a target from one whose target is
    // gone; this flag does.
    hasTarget_ = true;
    return *this;
}

void Tween::Step(float dt) {
    if (Finished()) return;
    // Tested before the pause, so a paused tween also ends once its object is destroyed. Neither
    // Apply nor the completion runs then.
    if (hasTarget_ && !target_) {
        killed_ = true;
        return;
    }
    if (paused_) return;
    if (!started_) {
        started_ = true;
        OnFirstStep();
    }
    elapsed_ += dt;
    // Ends a zero-length tween on its first step whatever its loop count; the loop below would
    // never leave, and the fraction would divide by zero.
    if (duration_ <= 0) {
        finished_ = true;
    } else {
        // One long frame may cover several loops, and the remainder carries over. With duration 1,
        // 3 loops and dt 2.5, two loops are completed and elapsed_ is left at 0.5 in the third.
        while (elapsed_ >= duration_) {
            if (loops_ >= 0 && completedLoops_ + 1 >= loops_) {
                finished_ = true;
                break;
            }
            elapsed_ -= duration_;
            ++completedLoops_;
        }
    }
    const float raw = finished_ ? 1.0f : elapsed_ / duration_;
    // Odd passes run backwards, so a Yoyo tween with 2 loops finishes at fraction 0, back on its
    // start value.
    const bool backwards = loopType_ == LoopType::Yoyo && completedLoops_ % 2 == 1;
    const float t = backwards ? 1 - raw : raw;
    Apply(t, Evaluate(ease_, t));
    if (finished_) {
        // Counted only after Apply, because the direction above depends on the loops completed
        // before this one.
        ++completedLoops_;
        elapsed_ = duration_;
        if (onComplete_) {
            // Moved into a local first, so the handler's captures are released when it returns,
            // even if a caller still holds the tween.
            const auto action = std::move(onComplete_);
            action();
        }
    }
}

TweenPtr ScaleTo(Transform& target, glm::vec3 to, float duration) {
    return Start<ScaleTween>(target, std::nullopt, to, duration);
}

TweenPtr Scale(Transform& target, glm::vec3 from, glm::vec3 to, float duration) {
    return Start<ScaleTween>(target, from, to, duration);
}

TweenPtr RotateZ(Transform& target, float fromDegrees, float toDegrees, float duration) {
    TweenPtr tween = Start<RotateZTween>(target, fromDegrees, toDegrees, duration);
    tween->SetEase(Ease::OutQuad);
    return tween;
}

TweenPtr ShakeScale(Transform& target, float duration, float strength, float vibrato, float randomness, bool fadeOut) {
    return Start<ShakeTween>(target, duration, strength, vibrato, randomness, fadeOut);
}

TweenPtr Timer(float from, float to, float duration, std::function<void(float)> onUpdate) {
    return Start<FloatTween>(from, to, duration, std::move(onUpdate));
}

// Looks the list up without creating it, so asking has no side effect. Paused tweens count; ended
// ones still awaiting removal do not.
size_t ActiveTweens() {
    const World* world = Engine::Exists() ? Engine::Get().services().Find<World>() : nullptr;
    if (!world) return 0;
    size_t n = 0;
    for (const TweenPtr& t : world->tweens) n += t->IsActive();
    return n;
}

// Marks the tweens and leaves the list intact, which allows a call from a completion in the middle
// of a step. The entries go at the end of the running or next step.
void KillAll() {
    if (World* world = Engine::Exists() ? Engine::Get().services().Find<World>() : nullptr)
        for (const TweenPtr& t : world->tweens) t->Kill();
}

}  // namespace engine::tween
