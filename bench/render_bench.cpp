// Frame time, allocations per frame, cold start and peak memory of a busy scene drawn in a
// 540 x 960 window. Run under Xvfb with Mesa's software renderer:
//   LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x1024x24" bench_render_bench
#include "content/meshes/Meshes.h"
#include "engine/backend/DesktopApp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderList.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>

namespace {

using engine::GameObject;

// Makes a new material on each call, so objects meant to share one must be given the same pointer,
// as the pillars, roads and coins are.
engine::MaterialPtr Paint(const engine::Color& c, bool transparent = false) {
    auto m = std::make_shared<engine::Material>();
    m->color = c;
    m->transparent = transparent;
    return m;
}

void Shape(const char* name, const engine::MeshPtr& mesh, const engine::MaterialPtr& material, glm::vec3 at,
           glm::vec3 scale = glm::vec3(1)) {
    GameObject& o = GameObject::Create(name);
    o.transform().SetPosition(at);
    o.transform().SetLocalScale(scale);
    o.AddComponent<engine::MeshFilter>().sharedMesh = mesh;
    o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
}

class Spin : public engine::Component {
public:
    void OnUpdate() override {
        // The turn is scaled by the frame's time, about 3.3 degrees in 1/60 s, and multiplied on
        // the left, so that it goes around the world's Y axis.
        transform().SetRotation(engine::math::Euler(0, 200 * engine::Engine::Get().time().deltaTime, 0) * transform().Rotation());
    }
};

class Orbit : public engine::Component {
public:
    // Angle on the circle in radians; the starting value sets where the object begins.
    float phase = 0;
    void OnUpdate() override {
        // At 2 radians per second a lap of the radius 3 circle takes about 3.14 s. A frame of 1/60
        // s moves the object about 0.1 units, twice the trail's minVertexDistance.
        phase += 2 * engine::Engine::Get().time().deltaTime;
        transform().SetPosition({std::cos(phase) * 3, 0.5f, 10 + std::sin(phase) * 3});
    }
};

// 30 pillars, 30 roads, 100 coins, two trails, looping particles and a full-screen UI.
void BuildBusyScene(bool withUi = true) {
    // BM_CollectBusyScene dereferences Camera::Main(), so the scene has to hold a camera in both
    // variants.
    GameObject& cam = GameObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 12, -10});
    cam.transform().SetRotation(engine::math::Euler(40, 0, 0));
    cam.AddComponent<engine::Camera>();
    GameObject::Create("Light").AddComponent<engine::DirectionalLight>().transform().SetRotation(engine::math::Euler(50, -30, 0));

    const auto pillar = content::TopPivotBox({2.5f, 12, 2.5f});
    const auto road = content::Plank(0.5f, 0.2f, 1);
    const auto coin = content::Coin(0.3f);
    const auto stone = Paint({0.8f, 0.6f, 0.4f, 1}), wood = Paint({0.4f, 0.3f, 0.2f, 1}), gold = Paint({1, 0.8f, 0.2f, 1});
    for (int i = 0; i < 30; ++i) {
        // Five columns by six rows. The integer division picks the row before the cast: i = 7
        // gives column 2 and row 1, so x = 0 and z = 5.
        const glm::vec3 at(float(i % 5) * 4 - 8, 0, float(i / 5) * 5);
        Shape("Pillar", pillar, stone, at);
        Shape("Road", road, wood, at + glm::vec3(0, 0, 1.25f), {1, 1, 2.5f});
    }
    for (int i = 0; i < 100; ++i) {
        GameObject& c = GameObject::Create("Coin");
        // Ten by ten: i = 37 gives x = 7 * 1.6 - 8 = 3.2 and z = 3 * 2.8 = 8.4.
        c.transform().SetPosition({float(i % 10) * 1.6f - 8, 0.2f, float(i / 10) * 2.8f});
        c.AddComponent<engine::MeshFilter>().sharedMesh = coin;
        c.AddComponent<engine::MeshRenderer>().SetSharedMaterial(gold);
        c.AddComponent<Spin>();
    }
    for (int i = 0; i < 2; ++i) {
        GameObject& t = GameObject::Create("Trail");
        // Phases 0 and 3.14 are half a lap apart, which keeps the two trails on opposite sides of
        // the circle.
        t.AddComponent<Orbit>().phase = float(i) * 3.14f;
        auto& trail = t.AddComponent<engine::TrailRenderer>();
        trail.time = 1;
        trail.minVertexDistance = 0.05f;
    }
    auto& sparks = GameObject::Create("Sparks").AddComponent<engine::ParticleSystem>();
    sparks.loop = true;
    sparks.emissionRate = 100;
    sparks.startLifetime = 1;
    // An emission rate of 100 with a lifetime of 1 keeps about 100 particles alive, so this cap
    // leaves room and does not thin the stream.
    sparks.maxParticles = 150;
    sparks.material = Paint(engine::Color(1), true);
    sparks.Play();
    if (!withUi) return;

    auto& canvas = engine::ui::Canvas::Create("Canvas");
    auto* root = canvas.gameObject().GetComponent<engine::ui::RectTransform>();
    auto& panel = engine::ui::RectTransform::Create("Panel", *root);
    panel.Stretch();
    panel.gameObject().AddComponent<engine::ui::Image>().color = {0, 0, 0, 0.2f};
    for (int i = 0; i < 8; ++i) {
        auto& row = engine::ui::RectTransform::Create("Row", *root);
        // Rows run from y = 400 down to -300 in steps of 100; at 80 high they leave gaps of 20.
        row.anchoredPosition = {0, 400.0f - float(i) * 100};
        row.sizeDelta = {480, 80};
        row.gameObject().AddComponent<engine::ui::Image>().color = {1, 1, 1, 0.3f};
        auto& label = engine::ui::RectTransform::Create("Label", row);
        label.Stretch();
        label.gameObject().AddComponent<engine::ui::Text>().SetText("Coins 1234  Level 56");
    }
}

// Returns null when no window can be opened; callers must test for it before stepping. Vsync and
// the frame limit are both off, since waiting for either would be timed as if it were work.
std::unique_ptr<engine::DesktopWindow> OpenWindow(engine::Engine& engine) {
    engine::WindowOptions options;
    options.vsync = false;
    auto window = engine::DesktopWindow::Open(engine, options);
    if (window) window->SetFrameLimit(false);
    return window;
}

void ReportPeakMemory(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB, hence the division by 1024. It is the peak of the whole
    // process so far, so a benchmark also reports memory used by those that ran before it.
    state.counters["peak_rss_MiB"] = double(usage.ru_maxrss) / 1024.0;
}

void BM_BusyFrameInWindow(benchmark::State& state) {
    engine::SetLogToStderr(false);
    engine::Engine engine;
    auto window = OpenWindow(engine);
    if (!window) {
        state.SkipWithError("no window (run under Xvfb)");
        return;
    }
    // Argument 1 builds the scene with its UI and 0 without, so the difference between the two
    // results is the cost of the UI.
    BuildBusyScene(state.range(0) != 0);
    for (int i = 0; i < 120; ++i) window->Step();  // fills pools, uploads, trail and particle buffers
    // Read after the warm-up, so that buffers growing to their working size are not charged to the
    // measured frames.
    const uint64_t before = bench::Allocations();
    for (auto _ : state) window->Step();
    state.counters["allocs_per_frame"] = double(bench::Allocations() - before) / double(state.iterations());
    ReportPeakMemory(state);
}
// Fixed iteration counts: repetitions then compare like with like and give medians.
BENCHMARK(BM_BusyFrameInWindow)->ArgName("ui")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1000);

// The fixed cost of a frame: clearing, presenting and the frame loop, with nothing to draw.
void BM_EmptyFrameInWindow(benchmark::State& state) {
    engine::SetLogToStderr(false);
    engine::Engine engine;
    auto window = OpenWindow(engine);
    if (!window) {
        state.SkipWithError("no window (run under Xvfb)");
        return;
    }
    for (int i = 0; i < 30; ++i) window->Step();
    for (auto _ : state) window->Step();
}
BENCHMARK(BM_EmptyFrameInWindow)->Unit(benchmark::kMillisecond)->Iterations(1000);

// Runs the same scene, UI included, through engine.Frame with no window open. Set against the
// windowed benchmark, it shows how much of a frame is update work.
void BM_BusyFrameUpdateOnly(benchmark::State& state) {
    engine::SetLogToStderr(false);
    engine::Engine engine;
    BuildBusyScene();
    for (int i = 0; i < 120; ++i) engine.Frame(1 / 60.f);
    const uint64_t before = bench::Allocations();
    for (auto _ : state) engine.Frame(1 / 60.f);
    state.counters["allocs_per_frame"] = double(bench::Allocations() - before) / double(state.iterations());
}
BENCHMARK(BM_BusyFrameUpdateOnly)->Unit(benchmark::kMillisecond)->Iterations(2000);

// What the renderer works out before any GL call: culling, sorting, instancing and the
// effects' vertices of the busy scene, without a window.
void BM_CollectBusyScene(benchmark::State& state) {
    engine::SetLogToStderr(false);
    engine::Engine engine;
    BuildBusyScene(false);
    // 120 frames of 1/60 s make 2 s, twice the trail time and the particle lifetime, so both
    // effects have reached their full size before anything is measured.
    for (int i = 0; i < 120; ++i) engine.Frame(1 / 60.f);
    engine::RenderList list;
    const engine::Camera& camera = *engine::Camera::Main();
    // A first pass outside the count lets the list grow its storage; the loop then reuses the same
    // list, as a running renderer would.
    list.Collect(camera, {540, 960});
    const uint64_t before = bench::Allocations();
    for (auto _ : state) {
        list.Collect(camera, {540, 960});
        // Keeps the compiler from treating the collected instances as unused.
        benchmark::DoNotOptimize(list.instances.data());
    }
    state.counters["allocs_per_collect"] = double(bench::Allocations() - before) / double(state.iterations());
    state.counters["instances"] = double(list.instances.size());
}
BENCHMARK(BM_CollectBusyScene)->Unit(benchmark::kMicrosecond)->Iterations(20000);

// Window, GL context, renderer, scene and the first drawn frame.
void BM_ColdStartToFirstFrame(benchmark::State& state) {
    engine::SetLogToStderr(false);
    for (auto _ : state) {
        // Engine and window are built anew in each iteration. Their destructors run after
        // SetIterationTime has taken the reading, so shutting down is not part of the result.
        const auto start = std::chrono::steady_clock::now();
        engine::Engine engine;
        auto window = OpenWindow(engine);
        if (!window) {
            state.SkipWithError("no window (run under Xvfb)");
            return;
        }
        engine.RegisterScene("Busy", [] { BuildBusyScene(); });
        engine.LoadScene("Busy");
        window->Step();  // switches to the scene
        // Steps at least once more and goes on until the renderer reports a drawn frame, because a
        // step alone does not prove that anything was drawn.
        do window->Step();
        while (!engine::Renderer::FrameWasDrawn());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    ReportPeakMemory(state);
}
// UseManualTime makes the benchmark report the value given to SetIterationTime; the default clock
// would add the teardown.
BENCHMARK(BM_ColdStartToFirstFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
