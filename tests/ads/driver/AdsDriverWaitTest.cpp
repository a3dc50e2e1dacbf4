#include "tests/ads/FakeNetworks.h"

#include "ads/driver/AdsBootstrap.h"
#include "ads/driver/AdsDriver.h"
#include "ads/testads/TestAdScreen.h"
#include "ads/networks/NetworkSettings.h"
#include "ads/networks/SimulatedNetwork.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Script.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sstream>

namespace ads::testing {
namespace {

// Boots the ads layer on fresh networks, runs `ad wait-started`, and returns the workers'
// states as the driver reports them at that moment.
nlohmann::json StatesRightAfterWaitStarted(const sim::NetworkSettings& settings, uint64_t seed) {
    engine::Engine engine;
    engine::Random::Seed(seed);
    sim::UseNetworkSettings(settings);
    TestAdScreen::Get().Reset();
    BootAds(engine, {});
    StartAdsFront();
    std::ostringstream out;
    engine::ScriptContext ctx{[&] { engine.Frame(1 / 60.f); }, out};
    std::istringstream script("ad wait-started 10\n");
    engine::ScriptRunner::Run(ctx, script);
    nlohmann::json workers = engine::ScriptRunner::State()["ads"]["workers"];
    TestAdScreen::Get().Reset();
    sim::SimulatedNetworks::Reset();
    NetworkRegistry::Clear();
    return workers;
}

// The workers whose state is a poll of their SDK (ironSource rewarded, Meta banner and
// rewarded) answer LoadFail while their first ad is still loading; `ad wait-started` waits
// for them too. Every load fills, so right after it every worker has its ad. Meta's and
// ironSource's loads take random times, so over the seeds a polled worker is often the last.
TEST(AdsDriverWaitTest, WaitStartedWaitsForThePolledWorkersFirstLoads) {
    sim::NetworkSettings settings;
    for (AdsPlatform platform : kAdsPlatforms) {
        auto& network = settings.For(platform);
        network.startDelay = 0.2;
        network.fillRate = 1;
        const bool polled = platform == AdsPlatform::FaceBook || platform == AdsPlatform::IronSource;
        network.loadDelayMin = 0.2;
        network.loadDelayMax = polled ? 3 : 0.2;
    }
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const nlohmann::json workers = StatesRightAfterWaitStarted(settings, seed);
        for (const auto& [kind, states] : workers.items())
            for (const auto& [network, state] : states.items()) EXPECT_EQ(state.get<std::string>(), "LoadSuccess") << kind << " " << network;
    }
    sim::UseDefaultNetworkSettings();
}

}  // namespace
}  // namespace ads::testing
