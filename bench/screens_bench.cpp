// The round's full-screen screens per frame, headless: the end-of-round screen once its entry
// animations have run, and the loading screen while it stages, with heap allocations per frame
// (both should make none once they stand still).
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/Store.h"
#include "game/round/IngameManager.h"
#include "game/scenes/GameRuntime.h"
#include "game/screens/SceneLoader.h"

#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void Run(engine::Engine& engine, float seconds) {
    for (float t = 0; t < seconds; t += kFrame) engine.Frame(kFrame);
}

void BM_EndOfRoundFrame(benchmark::State& state) {
    engine::SetLogToStderr(false);
    engine::PlayerPrefs::Use(engine::Store::InMemory());
    engine::Random::Seed(5);
    engine::Engine engine;
    const auto runtime = Varnel::RegisterGame(engine);
    engine.LoadScene("Ingame");
    Run(engine, 1);
    Varnel::IngameManager::Instance->GameOver();
    Run(engine, 4);  // the screen's 1 s wait and its entry animations
    const uint64_t before = bench::Allocations();
    for (auto _ : state) engine.Frame(kFrame);
    state.counters["allocs/frame"] = double(bench::Allocations() - before) / double(state.iterations());
}
BENCHMARK(BM_EndOfRoundFrame)->Unit(benchmark::kMicrosecond);

// The loading screen's frames while it stages (0.4 s to 1.1 s after it opened: the bar holds
// while its text is set again every 0.1 s, before it moves on at 1.2 s).
void BM_LoadingFrame(benchmark::State& state) {
    engine::SetLogToStderr(false);
    engine::PlayerPrefs::Use(engine::Store::InMemory());
    engine::Engine engine;
    const auto runtime = Varnel::RegisterGame(engine);
    engine.LoadScene("Home");
    Run(engine, 1);
    uint64_t frames = 0, allocations = 0;
    for (auto _ : state) {
        Varnel::SceneLoader::SetTargetScene("Home");
        engine.LoadScene("Loading");
        Run(engine, 0.4f);
        const uint64_t before = bench::Allocations();
        for (float t = 0; t < 0.7f; t += kFrame, ++frames) engine.Frame(kFrame);
        allocations += bench::Allocations() - before;
        Run(engine, 2.5f);
    }
    state.counters["frames"] = double(frames);
    state.counters["allocs/frame"] = double(allocations) / double(frames);
}
BENCHMARK(BM_LoadingFrame)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
