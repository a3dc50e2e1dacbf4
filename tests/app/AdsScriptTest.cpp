#include "RunBinary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// The "ads" field of every state line the script printed.
std::vector<nlohmann::json> AdsStates(const RunResult& r) {
    std::vector<nlohmann::json> states;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '{') states.push_back(nlohmann::json::parse(line).at("ads"));
    return states;
}

RunResult RunAdsScript(const std::string& script, int seed) {
    return RunPlankfall("--headless --quiet --seed " + std::to_string(seed) + " --data-dir " +
                            FreshDir("ads-script").string() + " --script -",
                        script + "quit\n");
}

// Whichever network the draw picks, a finished rewarded video calls success once.
TEST(AdsScript, FinishedRewardedVideoCallsSuccessOnce) {
    for (int seed : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const RunResult r = RunAdsScript("ad wait-started\nad request rewarded\nad finish\nstate\n", seed);
        ASSERT_EQ(r.code, 0) << r.err;
        const auto states = AdsStates(r);
        ASSERT_EQ(states.size(), 1u) << r.out;
        EXPECT_EQ(states[0]["started"], true);
        EXPECT_EQ(states[0]["success"], 1);
        EXPECT_EQ(states[0]["noAds"], 0);
        EXPECT_EQ(states[0]["showing"], nullptr);
    }
}

// The countdown runs down with the game's frames: left alone, the video plays to its end and
// waits on screen for the close, which then calls success.
TEST(AdsScript, CountdownRunsDownFrameByFrame) {
    const RunResult r = RunAdsScript("ad wait-started\nad request rewarded\nframes 1\nstate\nwait 7\nstate\n"
                                     "ad close\nstate\n",
                                     1);
    ASSERT_EQ(r.code, 0) << r.err;
    const auto states = AdsStates(r);
    ASSERT_EQ(states.size(), 3u) << r.out;
    EXPECT_NE(states[0]["showing"], nullptr);
    EXPECT_EQ(states[0]["rewards"], 0);
    EXPECT_NE(states[1]["showing"], nullptr);
    EXPECT_EQ(states[1]["rewards"], 1);
    EXPECT_EQ(states[2]["showing"], nullptr);
    EXPECT_EQ(states[2]["success"], 1);
}

// Content is built into the binary: a copy run far from the source tree still starts its ads.
TEST(AdsScript, ACopyOfTheBinaryAwayFromTheSourceTreeNeedsNoContentFiles) {
    const auto dir = FreshDir("copied-binary");
    std::filesystem::copy_file(PLANKFALL_BINARY, dir / "plankfall");
    std::ofstream(dir / "script.txt") << "ad wait-started\nad request rewarded\nad finish\nstate\nquit\n";
    const RunResult r = RunShell("cd " + dir.string() + " && env -u PLANKFALL_SOURCE_DIR ./plankfall --headless --quiet" +
                                     " --seed 1 --data-dir data --script - < script.txt",
                                 dir / "stderr.txt");
    std::filesystem::remove_all(dir);
    ASSERT_EQ(r.code, 0) << r.err;
    const auto states = AdsStates(r);
    ASSERT_EQ(states.size(), 1u) << r.out;
    EXPECT_EQ(states[0]["success"], 1);
}

}  // namespace
