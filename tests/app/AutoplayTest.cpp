/*
 * Plays rounds in the headless game and checks them from two sides: the JSON lines a run prints,
 * and the store that a second process reads back from the same data folder. Autoplay prints one
 * line per round and a summary last, so the tests expect the number of rounds plus one. The last
 * test uses no autoplay: it starts in the round scene and reads one state line after 40 frames.
 */
#include "RunBinary.h"

#include <gtest/gtest.h>

namespace {

// Three rounds through the screens: the end-of-round screen settles collected + 1 each time,
// retires the guide and counts the completions.
TEST(Autoplay, CompletesTheFirstThreeLevelsInAFreshDataFolder) {
    const std::string data = DataDir("autoplay");
    const RunResult played = RunPlankfall("--headless --quiet --autoplay --levels 3 --accuracy perfect --seed 5" + data);
    ASSERT_EQ(played.code, 0) << played.err;
    const auto lines = JsonLines(played.out);
    ASSERT_EQ(lines.size(), 4u) << played.out;
    for (int level = 1; level <= 3; ++level) {
        const auto& round = lines[size_t(level - 1)];
        EXPECT_EQ(round["level"], level);
        EXPECT_EQ(round["result"], "completed");
        // Perfect accuracy must hit the centre on every pillar, so the two counts agree without
        // fixing how many pillars a level has.
        EXPECT_EQ(round["perfects"], round["pillars"]);
        EXPECT_GT(round["coins"].get<int>(), 0);
        EXPECT_GT(round["frames"].get<int>(), 0);
    }
    const auto& summary = lines[3]["summary"];
    EXPECT_EQ(summary["completed"], 3);
    EXPECT_EQ(summary["wallet"], summary["coins"].get<int>() + 3);

    // A second process on the same folder sees only what the first one stored. Three levels
    // completed from level 1 leave level 4 as the next.
    const RunResult prefs = RunPlankfall("--headless --quiet --script -" + data, "prefs\nquit\n");
    ASSERT_EQ(prefs.code, 0) << prefs.err;
    const auto stored = JsonLines(prefs.out);
    ASSERT_EQ(stored.size(), 1u) << prefs.out;
    EXPECT_EQ(stored[0]["VARNEL_SAVED_LEVEL"], 4);
    EXPECT_EQ(stored[0]["TOTALCOINS"], summary["wallet"]);
    EXPECT_EQ(stored[0]["LEVELTOPLAY"], 4);
    EXPECT_EQ(stored[0]["GreenHandGuide"], 0);
}

// Ten rounds with misses: revive offers closed, interstitials sat through (the template shows
// one every third game over), and the store ends with the wallet the summary reports.
TEST(Autoplay, RandomAimMissesSometimesAndEveryRoundEnds) {
    for (const char* revive : {"", " --revive"}) {
        SCOPED_TRACE(revive);
        // The wallet check below counts from zero coins, so each pass has to begin with an empty
        // store.
        const std::string data = DataDir("autoplay-random");
        const RunResult r =
            RunPlankfall("--headless --quiet --autoplay --levels 10 --accuracy random --seed 3" + std::string(revive) + data);
        ASSERT_EQ(r.code, 0) << r.err;
        const auto lines = JsonLines(r.out);
        ASSERT_EQ(lines.size(), 11u) << r.out;
        const auto& summary = lines.back()["summary"];
        EXPECT_EQ(summary["rounds"], 10);
        EXPECT_EQ(summary["stuck"], 0);
        // At least three falls, enough to reach the interstitial of the third game over.
        EXPECT_GT(summary["fell"].get<int>(), 2);
        const RunResult prefs = RunPlankfall("--headless --quiet --script -" + data, "prefs\n");
        const auto stored = JsonLines(prefs.out);
        ASSERT_EQ(stored.size(), 1u) << prefs.out;
        EXPECT_EQ(stored[0]["TOTALCOINS"], summary["wallet"]);
        // All ten rounds add their extra coin here, those that ended in a fall as well as the
        // completed ones.
        EXPECT_EQ(summary["wallet"], summary["coins"].get<int>() + 10);
    }
}

TEST(Autoplay, TheStateLineDescribesTheRound) {
    const RunResult r = RunPlankfall("--headless --quiet --scene Ingame --seed 2 --script -" + DataDir("round-state"),
                                     "frames 40\nstate\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 1u) << r.out;
    const auto& s = lines[0];
    EXPECT_EQ(s["round"]["state"], "Ingame_Playing");
    EXPECT_EQ(s["round"]["level"], 1);
    EXPECT_EQ(s["round"]["pillarsPassed"], 0);
    EXPECT_EQ(s["player"]["state"], "Player_Living");
    EXPECT_EQ(s["player"]["guideOpen"], true);
    EXPECT_EQ(s["road"]["touchEnabled"], true);
    EXPECT_EQ(s["road"]["length"], 0.0);
    EXPECT_EQ(s["target"]["axis"], "z");
    // The centre band has to lie strictly inside the target at both ends; equal edges would fail.
    EXPECT_LT(s["target"]["back"].get<double>(), s["target"]["centreBack"].get<double>());
    EXPECT_LT(s["target"]["centreForward"].get<double>(), s["target"]["forward"].get<double>());
    EXPECT_EQ(s["wallet"]["collected"], 0);
}

}  // namespace
