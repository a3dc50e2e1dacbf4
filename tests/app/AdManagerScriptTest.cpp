#include "RunBinary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

// The game's own settings: the template ad manager counts down game overs from 3 and puts
// the Google test banner up at the bottom once its 0.5 s wait and its load are over.
TEST(AdManagerScript, TheShippedSettingsCountGameOversAndPutUpTheGoogleBanner) {
    // Google fills every load within 0.6 s, so the run does not hang on the draw.
    nlohmann::json networks = nlohmann::json::parse(std::ifstream(std::string(PLANKFALL_SOURCE_DIR) +
                                                                  "/content/ads/networks.json"));
    networks["Google"]["fillRate"] = 1;
    networks["Google"]["loadDelay"] = {0.5, 0.6};
    const auto dir = FreshDir("ad-manager");
    std::ofstream(dir / "networks.json") << networks.dump();
    const RunResult r = RunPlankfall("--headless --quiet --seed 1" + DataDir("ad-manager-data") + " --ads-networks " +
                                         (dir / "networks.json").string() + " --script -",
                                     "wait 0.45\nstate\nwait 1\nstate\nquit\n");
    std::filesystem::remove_all(dir);
    ASSERT_EQ(r.code, 0) << r.err;
    const auto states = JsonLines(r.out);
    ASSERT_EQ(states.size(), 2u) << r.out;
    EXPECT_EQ(states[0]["adManager"]["listShowAdCount"], nlohmann::json::array({3}));
    EXPECT_EQ(states[0]["adManager"]["readyAdType"], "UNITY");
    EXPECT_EQ(states[0]["ads"]["banner"], nullptr);
    EXPECT_EQ(states[1]["ads"]["banner"], "Google");
}

}  // namespace
