// Frame loop overhead and routine resume cost of the engine core.
#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

struct Ticker : Component {
    float value = 0;
    void OnUpdate() override { value += Engine::Get().time().deltaTime; }
};

Routine Forever(int& steps) {
    for (;;) {
        ++steps;
        co_await NextFrame{};
    }
}

Routine Timed(int& steps) {
    for (;;) {
        ++steps;
        co_await Seconds{0.05};
    }
}

// 1,000 active objects with one updating component each and 100 running routines.
void BM_FrameLoop(benchmark::State& state) {
    Engine e;
    int steps = 0;
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 1000; ++i) tickers.push_back(&GameObject::Create("o" + std::to_string(i)).AddComponent<Ticker>());
    for (int i = 0; i < 100; ++i) tickers[i]->StartRoutine(i % 2 ? Forever(steps) : Timed(steps));
    e.Frame(1 / 60.f);
    for (auto _ : state) e.Frame(1 / 60.f);  // the time column is the time of one frame
}
BENCHMARK(BM_FrameLoop);

// The cost of resuming one routine that waits a frame.
void BM_RoutineResume(benchmark::State& state) {
    Engine e;
    int steps = 0;
    auto& host = GameObject::Create("host").AddComponent<Ticker>();
    for (int i = 0; i < 1000; ++i) host.StartRoutine(Forever(steps));
    for (auto _ : state) e.Frame(1 / 60.f);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RoutineResume);

// Starting and finishing a short routine (frames recycled by the pool).
void BM_RoutineStartStop(benchmark::State& state) {
    Engine e;
    int steps = 0;
    auto& host = GameObject::Create("host").AddComponent<Ticker>();
    for (auto _ : state) {
        auto h = host.StartRoutine(Forever(steps));
        host.StopRoutine(h);
        e.routines().Sweep();
    }
}
BENCHMARK(BM_RoutineStartStop);

}  // namespace

BENCHMARK_MAIN();
