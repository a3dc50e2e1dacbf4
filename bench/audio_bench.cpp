// Audio: how long the generator takes to make every clip, and what mixing a busy frame costs.
#include "content/sounds/Recipes.h"
#include "content/sounds/Sounds.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Every effect and all six music loops, made from scratch (the registry would cache them).
void BM_GenerateAllSounds(benchmark::State& state) {
    size_t samples = 0;
    for (auto _ : state) {
        samples = 0;
        for (const auto* recipes : {&content::sounds::EffectRecipes(), &content::sounds::MusicRecipes()})
            for (const auto& r : *recipes) samples += r.make().size();
    }
    state.counters["MiB"] = double(samples * sizeof(float)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_GenerateAllSounds)->Unit(benchmark::kMillisecond);

// A device that mixes every frame's stream and drops it (the null device would only skip it).
class MixingDevice : public engine::AudioDevice {
public:
    int SampleRate() const override { return 44100; }
    void Pump(engine::AudioMixer& mixer, double seconds) override {
        mixer.Produce(size_t(seconds * SampleRate() + 0.5), [](const float*, size_t) {});
    }
};

// One frame at 60 fps: looping music plus a stream of overlapping effects, mixed.
void BM_MixBusyFrame(benchmark::State& state) {
    engine::Engine engine;
    engine.audio().Attach(std::make_shared<MixingDevice>());
    auto& music = engine::GameObject::Create("music").AddComponent<engine::AudioSource>();
    auto& effects = engine::GameObject::Create("effects").AddComponent<engine::AudioSource>();
    music.clip = content::Sounds::Get("background_1");
    music.loop = true;
    music.volume = 0.3f;
    music.Play();
    const auto coin = content::Sounds::Get("collectCoin");
    const auto button = content::Sounds::Get("button");
    for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60);  // warm up: voice lists at their size

    const uint64_t before = bench::Allocations();
    uint64_t frame = 0;
    for (auto _ : state) {
        if (++frame % 4 == 0) effects.PlayOneShot(frame % 8 == 0 ? coin : button);
        engine.Frame(1.0f / 60);
    }
    state.counters["allocs_per_frame"] = double(bench::Allocations() - before) / double(state.iterations());
    state.counters["voices"] = double(music.VoiceCount() + effects.VoiceCount());
}
BENCHMARK(BM_MixBusyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
