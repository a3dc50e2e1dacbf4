// Start-up of the headless game to its first frame, and headless autoplay of 100 levels through
// the screens: frames per second of wall time (all, in play, and on the screens between rounds), and heap allocations per frame once the round's pools hold every copy
// the frame needs.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/Store.h"
#include "game/autoplay/Autoplay.h"
#include "game/round/IngameManager.h"
#include "game/scenes/GameRuntime.h"

#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>

namespace {

// Runs once, first in the program, so that nothing made at start-up is cached yet.
void BM_BootToFirstFrame(benchmark::State& state) {
    engine::SetLogToStderr(false);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine::Engine engine;
        const auto runtime = Varnel::RegisterGame(engine);
        engine.LoadScene("Ingame");
        engine.Frame(1.0f / 60.0f);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_BootToFirstFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Autoplay100Levels(benchmark::State& state) {
    engine::SetLogToStderr(false);
    for (auto _ : state) {
        engine::Random::Seed(11);
        engine::Engine engine;
        const auto runtime = Varnel::RegisterGame(engine);
        std::ostringstream lines;
        engine.LoadScene("Ingame");
        Varnel::Autoplayer autoplay(engine, {100, Varnel::Accuracy::Perfect}, lines);

        // A frame is steady when it builds nothing: the same round, no new object copies.
        uint64_t frames = 0, steadyFrames = 0, steadyWithAllocations = 0, roundFrames = 0;
        uint64_t steadyAllocations = 0, steadyNews = 0;
        double roundSeconds = 0;  // frames of a round in play, apart from the screens between rounds
        const auto start = std::chrono::steady_clock::now();
        while (!autoplay.Done()) {
            const size_t objects = engine.ObjectCount();
            const Varnel::IngameManager* round = Varnel::IngameManager::Instance.Get();
            const uint64_t before = bench::Allocations(), newsBefore = bench::NewAllocations();
            const bool playing = round && round->IngameState() == Varnel::IngameState::Ingame_Playing;
            const auto frameStart = std::chrono::steady_clock::now();
            engine.Frame(1.0f / 60.0f);
            ++frames;
            if (playing) {
                ++roundFrames;
                roundSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
            }
            if (round && engine.ObjectCount() == objects && Varnel::IngameManager::Instance.Get() == round) {
                ++steadyFrames;
                const uint64_t made = bench::Allocations() - before;
                steadyAllocations += made;
                steadyNews += bench::NewAllocations() - newsBefore;
                if (made > 0) ++steadyWithAllocations;
            }
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        state.counters["frames"] = double(frames);
        state.counters["frames_per_s"] = double(frames) / seconds;
        state.counters["us_per_frame"] = seconds * 1e6 / double(frames);
        state.counters["round_frames_per_s"] = roundSeconds > 0 ? double(roundFrames) / roundSeconds : 0;
        state.counters["screen_frames_per_s"] =
            seconds > roundSeconds ? double(frames - roundFrames) / (seconds - roundSeconds) : 0;
        state.counters["completed"] = double(autoplay.Summary().completed);
        state.counters["steady_frames"] = double(steadyFrames);
        state.counters["allocs_per_steady_frame"] = steadyFrames ? double(steadyAllocations) / double(steadyFrames) : 0;
        state.counters["news_per_steady_frame"] = steadyFrames ? double(steadyNews) / double(steadyFrames) : 0;
        state.counters["steady_frames_allocating"] = double(steadyWithAllocations);
    }
}
BENCHMARK(BM_Autoplay100Levels)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
