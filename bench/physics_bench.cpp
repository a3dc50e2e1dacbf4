/*
 * Times single physics steps while a kinematic player box and a trigger volume move through a long
 * row of box colliders. The course is built once, outside the timed loop; each iteration then
 * places both moving bodies and calls Step directly, without running engine frames. Trigger enters
 * from the coins and the volume add up in one local counter, reported per step.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

namespace {
using namespace engine;

class CountEnters : public Component {
public:
    // Must be set before the first step, because an enter writes through it. It points at a local
    // of the benchmark.
    int* count = nullptr;
    void OnTriggerEnter(GameObject&) override { ++*count; }
};

GameObject& Collider(const std::string& name, const glm::vec3& position, const glm::vec3& size, bool trigger) {
    GameObject& o = GameObject::Create(name);
    o.transform().SetPosition(position);
    auto& box = o.AddComponent<BoxCollider>();
    box.SetBox(glm::vec3(0.0f), size);
    box.SetTrigger(trigger);
    return o;
}

// A course of pillars, roads and coins (500 colliders, a third of them coin triggers) with a
// kinematic character walking along it and the clean-up volume trailing behind.
void BM_TriggerDetection500(benchmark::State& state) {
    SetLogToStderr(false);
    Engine engine;
    auto world = PhysicsWorld::Install(engine);
    int enters = 0;
    constexpr int kColliders = 500;
    constexpr float kCourse = 400.0f;
    for (int i = 0; i < kColliders; ++i) {
        // Colliders stand 0.8 apart: number 499, the last, is at z = 399.2.
        const float z = kCourse * float(i) / kColliders;
        switch (i % 3) {
        case 0: Collider("pillar", {0, -2, z}, {2, 4, 2}, false); break;
        case 1: Collider("road", {0, 0, z}, {0.4f, 0.1f, 1.5f}, false); break;
        default: Collider("coin", {0, 0.5f, z}, {0.3f, 0.3f, 0.3f}, true).AddComponent<CountEnters>().count = &enters;
        }
    }
    GameObject& player = Collider("player", {0, 0.5f, 0}, {0.5f, 1, 0.5f}, false);
    player.SetTag("Player");
    player.AddComponent<Rigidbody>().SetKinematic(true);
    GameObject& resetter = Collider("resetter", {0, 0, -6}, {6, 6, 2}, true);
    resetter.AddComponent<CountEnters>().count = &enters;

    float z = 0;
    for (auto _ : state) {
        // About 4,000 steps walk the course; then z returns to 0 and the same coins are passed
        // again.
        z = z + 0.1f < kCourse ? z + 0.1f : 0.0f;
        player.transform().SetPosition({0, 0.5f, z});
        resetter.transform().SetPosition({0, 0, z - 6});
        world->Step(engine.time().fixedDeltaTime);
    }
    state.counters["enters/step"] = benchmark::Counter(double(enters) / double(state.iterations()));
    state.counters["bodies"] = double(world->BodyCount());
}
BENCHMARK(BM_TriggerDetection500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
