/*
 * Drives the ads layer with script commands on the simulated networks and checks the JSON state
 * the driver reports. The fixture sets up the networks, boots the layer and starts the front, but
 * runs no frame, so each test begins before start-up has completed. Scripts in one test share an
 * engine, so an ad requested in one Run is still there for the next. The test screen, the counters
 * and the network registry outlive a fixture and are therefore reset around each test.
 */
#include "tests/ads/FakeNetworks.h"

#include "ads/driver/AdsBootstrap.h"
#include "ads/driver/AdsDriver.h"
#include "ads/front/OxanAdsManager.h"
#include "ads/networks/NetworkSettings.h"
#include "ads/networks/SimulatedNetwork.h"
#include "ads/testads/TestAdScreen.h"
#include "platform/companion/OxanOnlineGameHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Script.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sstream>

namespace ads::testing {
namespace {

// The real simulated networks, made reliable so that a script's outcome is certain.
class AdsDriverTest : public ::testing::Test {
protected:
    AdsDriverTest() {
        engine::Random::Seed(3);
        // The rates remove chance from the outcome, not the time it takes: a script still has to
        // wait for start-up and the first loads. They are set before BootAds so that the networks
        // start with them.
        sim::UseNetworkSettings(sim::NetworkSettings::Uniform(
            {.fillRate = 1, .showFailRate = 0, .startFailRate = 0, .rewardFailRate = 0}));
        TestAdScreen::Get().Reset();
        DriverCounts() = {};
        BootAds(engine, {});
        StartAdsFront();
    }
    // The engine is a member, so it is still alive while this body clears the shared screen,
    // networks and registry.
    ~AdsDriverTest() override {
        TestAdScreen::Get().Reset();
        sim::SimulatedNetworks::Reset();
        NetworkRegistry::Clear();
    }

    // Runs script lines; returns what they printed.
    std::string Run(const std::string& script) {
        std::ostringstream out;
        // Each frame a script asks for advances the engine by 1/60 s, so "frames 2" covers about
        // 0.03 s. A ScriptError is not caught here and reaches the test.
        engine::ScriptContext ctx{[this] { engine.Frame(1 / 60.f); }, out};
        std::istringstream in(script);
        engine::ScriptRunner::Run(ctx, in);
        return out.str();
    }
    // Returns a copy, so a stored value such as showing is a snapshot and State must be called
    // again to see a change.
    nlohmann::json State() { return engine::ScriptRunner::State()["ads"]; }

    engine::Engine engine;
};

TEST_F(AdsDriverTest, ScriptWaitsForStartUpWatchesARewardedVideoAndHearsSuccessOnce) {
    EXPECT_FALSE(State()["started"].get<bool>());
    Run("ad wait-started 10\nwait 3\n");
    ASSERT_TRUE(State()["started"].get<bool>());
    EXPECT_EQ(State()["workers"]["rewarded"].size(), 5u);

    // Start-up has already called the companion; clearing the list makes front() the first call
    // caused by this request.
    companion::OxanOnlineGameHelper::Instance().ClearCalls();
    Run("ad request rewarded\nframes 2\n");
    const auto showing = State()["showing"];
    ASSERT_FALSE(showing.is_null());
    EXPECT_EQ(showing["kind"], "rewarded");
    EXPECT_EQ(State()["success"], 0);

    Run("ad finish\nwait 1\n");
    EXPECT_TRUE(State()["showing"].is_null());
    EXPECT_EQ(State()["success"], 1);
    EXPECT_EQ(State()["rewards"], 1);
    EXPECT_EQ(State()["noAds"], 0);
    EXPECT_EQ(companion::OxanOnlineGameHelper::Instance().Calls().front().method, "watchAdVideo");
    // The extra time would reveal a second success callback for the same video.
    Run("wait 5\n");
    EXPECT_EQ(State()["success"], 1);
}

TEST_F(AdsDriverTest, ClosingEarlyAndShowingBannersAndInterstitials) {
    Run("ad wait-started 10\nwait 3\nad request interstitial\nframes 2\n");
    ASSERT_FALSE(State()["showing"].is_null());
    EXPECT_EQ(State()["showing"]["kind"], "interstitial");
    Run("ad close\nframes 2\nad request banner\nframes 2\n");
    // A banner is reported under its own key and leaves "showing" null.
    EXPECT_TRUE(State()["showing"].is_null());
    EXPECT_FALSE(State()["banner"].is_null());
    Run("ad request hide\nframes 2\n");
    EXPECT_TRUE(State()["banner"].is_null());
    // The interstitial and the banner make two shows; hiding the banner adds none.
    EXPECT_EQ(State()["shows"], 2);
}

TEST_F(AdsDriverTest, TheTestAdIsOnScreenAndItsButtonsAnswerIt) {
    Run("ad wait-started 10\nwait 3\nad request rewarded\nframes 2\n");
    const auto showing = State()["showing"];
    ASSERT_FALSE(showing.is_null());
    engine::GameObject* panel = engine.Find("TestAdFullScreen");
    ASSERT_NE(panel, nullptr);
    const auto* title = engine.Find("TestAdTitleText")->GetComponent<engine::ui::Text>();
    // The title is compared with the network the driver reports, so the test holds whichever
    // network was chosen.
    EXPECT_NE(title->GetText().find(showing["network"].get<std::string>()), std::string::npos) << title->GetText();
    EXPECT_NE(engine.Find("TestAdCountdownText")->GetComponent<engine::ui::Text>()->GetText().find("Ends in"),
              std::string::npos);

    // The click goes to the panel's own button instead of using "ad close", so it also tests that
    // the button is wired up.
    Run("click TestAdClose\nframes 2\n");
    EXPECT_TRUE(State()["showing"].is_null());
    EXPECT_EQ(engine.Find("TestAdFullScreen"), nullptr) << "hidden once the ad is gone";
}

TEST_F(AdsDriverTest, RequestsBeforeStartUpAndBadCommands) {
    Run("ad request rewarded\n");
    // A request before start-up is a valid command that is counted as no ads. The commands below
    // throw instead: there is no ad to finish, the kind is unknown, or the subcommand is absent.
    EXPECT_EQ(State()["noAds"], 1);
    EXPECT_THROW(Run("ad finish\n"), engine::ScriptError);
    EXPECT_THROW(Run("ad request video\n"), engine::ScriptError);
    EXPECT_THROW(Run("ad\n"), engine::ScriptError);
}

}  // namespace
}  // namespace ads::testing
