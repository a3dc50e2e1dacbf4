// Weighted mediation cost at any weight, and a chaos run of rewarded requests over the
// simulated networks.
#include "ads/driver/AdsBootstrap.h"
#include "ads/front/OxanAdsManager.h"
#include "ads/mediation/NetworkRegistry.h"
#include "ads/mediation/RewardWorkerManager.h"
#include "ads/networks/NetworkSettings.h"
#include "ads/networks/SimulatedNetwork.h"
#include "ads/testads/TestAdScreen.h"
#include "bench/AllocationCounter.h"
#include "content/Embedded.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <nlohmann/json.hpp>

#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

using namespace ads;

class LoadedReward : public RewardWorkerBase {
public:
    LoadedReward() { workState = WorkState::LoadSuccess; }
    void ShowAd(AdCallback success, AdCallback) override { rewardAdsSuccessCallback = std::move(success); }
};

AdsDataIDManager AllFiveAt(int32_t weight) {
    auto json = nlohmann::json::parse(content::EmbeddedFile("content/ads/OxanAdsAndroidData.json").value());
    for (const char* w : {"GoogleWeight", "FacebookWeight", "IronSourceWeight", "UnityWeight", "PangleWeight"})
        json[w] = weight;
    return AdsDataIDManager::FromJson(json, "bench");
}

// One weighted rewarded show with five loaded networks; the argument is every network's weight.
void BM_WeightedShow(benchmark::State& state) {
    engine::SetLogToStderr(false);
    for (AdsPlatform p : kAdsPlatforms) {
        NetworkBinding binding;
        binding.reward = [](const std::string&, FacebookRewardHandler*) { return std::make_unique<LoadedReward>(); };
        NetworkRegistry::Bind(p, std::move(binding));
    }
    RewardWorkerManager manager(AllFiveAt(int32_t(state.range(0))), nullptr);
    engine::Random::Seed(1);
    const uint64_t allocsBefore = bench::Allocations(), bytesBefore = bench::AllocatedBytes();
    for (auto _ : state) manager.ShowAd(nullptr, nullptr);
    state.counters["allocs/show"] = benchmark::Counter(double(bench::Allocations() - allocsBefore) / double(state.iterations()));
    state.counters["bytes/show"] = benchmark::Counter(double(bench::AllocatedBytes() - bytesBefore) / double(state.iterations()));
    NetworkRegistry::Clear();
}
BENCHMARK(BM_WeightedShow)->Arg(1)->Arg(1000)->Arg(1 << 20)->Arg(2147483647);

// The network a weighted show handed the request to, from its "ShowAd" line.
AdsPlatform DrawnNetwork(const engine::LogCapture& log) {
    constexpr std::string_view kShown = "Zorvik ShowAd AdsPlatform:";
    for (const std::string& line : log.Lines())
        if (line.starts_with(kShown))
            for (AdsPlatform platform : kAdsPlatforms)
                if (line.substr(kShown.size()) == ToString(platform)) return platform;
    return AdsPlatform::None;
}

// 10,000 rewarded requests over the five simulated networks with random load latency, no-fills,
// failed shows and refused rewards, events raised on the networks' threads. The player finishes,
// closes early or clicks and then finishes each ad, and asks again a moment later. Every
// request must end in exactly one of: success (once), no-ads, or nothing; the requests that
// end in nothing are counted by the network they were handed to.
void BM_ChaosRewarded(benchmark::State& state) {
    engine::SetLogToStderr(false);
    for (auto _ : state) {
        engine::Engine engine;
        engine::Random::Seed(42);
        sim::UseNetworkSettings(sim::NetworkSettings::Uniform(
            {.fillRate = 0.7, .showFailRate = 0.15, .rewardFailRate = 0.1, .networkThread = true}));
        TestAdScreen::Get().Reset();
        BootAds(engine, {});
        OxanAdsManager& front = StartAdsFront();
        const auto frame = [&] { engine.Frame(1 / 30.f); };
        for (int i = 0; i < 600 && !front.Started(); ++i) frame();
        if (!front.Started()) state.SkipWithError("the networks did not start");

        constexpr int kRequests = 10000;
        std::vector<int> success(kRequests, 0), noAds(kRequests, 0);
        std::vector<AdsPlatform> drawn(kRequests, AdsPlatform::None);
        engine::LogCapture log;
        for (int r = 0; r < kRequests; ++r) {
            log.Clear();
            front.ShowRewardAd([&success, r] { ++success[r]; }, [&noAds, r] { ++noAds[r]; });
            drawn[r] = DrawnNetwork(log);
            for (int f = 0; f < 30 && !TestAdScreen::Get().FullScreen(); ++f) frame();
            const int choice = engine::Random::Range(0, 10);
            if (choice < 6) TestAdScreen::Get().Finish();
            else if (choice < 9) TestAdScreen::Get().Close();
            else if (TestAdScreen::Get().Click()) TestAdScreen::Get().Finish();
            for (int f = engine::Random::Range(2, 20); f > 0; --f) frame();
        }
        TestAdScreen::Get().Close();
        for (int i = 0; i < 120; ++i) frame();

        long successes = 0, noAdsCount = 0, nothing = 0, broken = 0;
        std::map<AdsPlatform, long> nothingFrom;
        for (int r = 0; r < kRequests; ++r) {
            if (success[r] > 1 || noAds[r] > 1 || (success[r] && noAds[r])) ++broken;
            else if (success[r]) ++successes;
            else if (noAds[r]) ++noAdsCount;
            else ++nothing, ++nothingFrom[drawn[r]];
        }
        for (const auto& [platform, count] : nothingFrom)
            state.counters[std::string("nothing.") + std::string(ToString(platform))] = double(count);
        state.counters["success"] = double(successes);
        state.counters["noAds"] = double(noAdsCount);
        state.counters["nothing"] = double(nothing);
        state.counters["broken"] = double(broken);
        state.counters["adsShown"] = double(TestAdScreen::Get().Shows());
        if (broken || successes + noAdsCount + nothing != kRequests)
            state.SkipWithError("a rewarded request ended in more than one outcome");
        TestAdScreen::Get().Reset();
        sim::SimulatedNetworks::Reset();
        NetworkRegistry::Clear();
    }
}
BENCHMARK(BM_ChaosRewarded)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
