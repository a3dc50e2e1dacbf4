// The daily gift panel through the real binary on a set clock: claims, waits, the cycle and a kill.
#include "tests/app/RunBinary.h"

#include "engine/store/Store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace {

using nlohmann::json;

const std::string kNow = " --now 2026-03-07T09:05:00";
// One second of frames plus the 1.5 second wait: the panel is ready 2.5 seconds after the start,
// which the restart test counts on.
const std::string kOpen = "frames 60\nclick HomeViewController.RewardBtn\nwait 1.5\n";
const std::string kClaim = "click DailyRewardViewController.claimBtn\nwait 1\n";  // the coins roll in

// Takes a bare path and does not empty it, so two runs can share one folder as a restart would.
// The scripts need no quit: the run ends with its input.
RunResult RunDaily(const std::filesystem::path& data, const std::string& script, const std::string& now = kNow) {
    return RunPlankfall("--headless --quiet --seed 3 --scene Home" + now + " --data-dir " + data.string() + " --script -", script);
}

// One label serves both cases: it reads CLAIM when the gift is ready and shows the remaining time
// as hours:minutes:seconds otherwise.
std::string ClaimTxt(const json& state) { return state["ui"]["texts"]["DailyRewardViewController.claimTxt"]; }

TEST(DailyScript, DayOneAtOnceThenTheNextDayExactlyADayLaterAcrossARestart) {
    const auto data = FreshDir("daily-first");
    const RunResult first = RunDaily(data, kOpen + "state\n" + kClaim + "state\nprefs\n");
    ASSERT_EQ(first.code, 0) << first.err;
    auto lines = JsonLines(first.out);
    ASSERT_EQ(lines.size(), 3u) << first.out;
    EXPECT_EQ(lines[0]["daily"]["currentIndex"], 0);
    EXPECT_EQ(lines[0]["daily"]["IsRewardAvailable"], true);
    EXPECT_EQ(ClaimTxt(lines[0]), "CLAIM");
    EXPECT_EQ(lines[0]["ui"]["objects"]["HomeViewController.warning"], true);
    // The index counts from 0 while the claimed list and the stored keys count days from 1, so
    // index 1 is day two.
    EXPECT_EQ(lines[1]["daily"]["currentIndex"], 1);
    EXPECT_EQ(lines[1]["daily"]["claimed"], json::array({1}));
    EXPECT_EQ(lines[1]["ui"]["texts"]["DailyRewardViewController.nextRewardCoinTxt"], "75");
    EXPECT_EQ(lines[1]["ui"]["objects"]["HomeViewController.warning"], false);
    const json& prefs = lines[2];
    EXPECT_EQ(prefs["CLAIMED_DAY_1"], 1);
    // Claiming a day stores the time under the key of the following day. The type is asserted
    // first because converting a non-string JSON value to a string throws.
    ASSERT_TRUE(prefs["TIME_DAY_2"].is_string());
    const std::string claimedAt = prefs["TIME_DAY_2"];
    // Searching backwards from position 0 makes this a test for the prefix. The seconds are left
    // open, and the stored fields have no leading zeros.
    EXPECT_EQ(claimedAt.rfind("2026:3:7:9:5:", 0), 0u) << claimedAt;

    // The next start three seconds short of a day after the claim: opening the panel takes 2.5 s.
    const int at = 9 * 3600 + 5 * 60 + std::stoi(claimedAt.substr(claimedAt.rfind(':') + 1)) - 3;
    // A claim stored at second 2 gives 32700 + 2 - 3 = 32699 seconds, so the run starts at
    // 09:04:59. Opening the panel brings it to about 09:05:01.5, half a second before the gift is
    // due.
    char now[64];
    std::snprintf(now, sizeof now, " --now 2026-03-08T%02d:%02d:%02d", at / 3600, at / 60 % 60, at % 60);
    // The 0.55 second wait passes the due moment with the panel already open, so the gift has to
    // become available without reopening it.
    const RunResult next = RunDaily(data, kOpen + "state\nwait 0.55\nstate\n" + kClaim + "prefs\n", now);
    ASSERT_EQ(next.code, 0) << next.err;
    lines = JsonLines(next.out);
    ASSERT_EQ(lines.size(), 3u) << next.out;
    EXPECT_EQ(lines[0]["daily"]["IsRewardAvailable"], false);
    EXPECT_GT(lines[0]["daily"]["timeRemains"].get<double>(), 0.4);
    EXPECT_LT(lines[0]["daily"]["timeRemains"].get<double>(), 0.5);
    EXPECT_EQ(lines[1]["daily"]["IsRewardAvailable"], true);
    EXPECT_EQ(lines[2]["CLAIMED_DAY_2"], 1);
    // The total spans both processes. A claim credits one coin more than the panel shows: 75 is
    // shown for day two and 76 arrive, as 500 becomes 501 on day seven.
    EXPECT_EQ(lines[2]["TOTALCOINS"], 51 + 76);
}

TEST(DailyScript, TheLastDayStartsTheCycleAgainWithDayOneAtOnce) {
    const auto data = FreshDir("daily-cycle");
    // Puts the store at day seven without playing six days: days one to six are claimed, and the
    // waiting time for day seven began six days before the set clock.
    std::string setup;
    for (int day = 1; day <= 6; ++day) setup += "prefs set CLAIMED_DAY_" + std::to_string(day) + " 1\n";
    setup += "prefs set TIME_DAY_7 2026:3:1:9:0:0\n";
    const RunResult r = RunDaily(data, setup + kOpen + "state\n" + kClaim + "state\nprefs\n"
                                       "click DailyRewardViewController.freeCoinsBtn\nwait 1\nstate\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    EXPECT_EQ(lines[0]["daily"]["currentIndex"], 6);
    EXPECT_EQ(lines[0]["ui"]["texts"]["DailyRewardViewController.nextRewardCoinTxt"], "500");
    EXPECT_EQ(lines[1]["daily"]["currentIndex"], 0);
    EXPECT_EQ(lines[1]["daily"]["claimed"], json::array());
    // Day one is ready although the claim has just stored the current time under TIME_DAY_1: the
    // first day of a cycle does not wait.
    EXPECT_EQ(lines[1]["daily"]["IsRewardAvailable"], true);
    EXPECT_EQ(lines[2]["TOTALCOINS"], 501);
    EXPECT_EQ(lines[2]["TIME_DAY_1"].get<std::string>().rfind("2026:3:7:9:5:", 0), 0u);
    // The template ad manager offers the free coins but shows and credits nothing: the press only hides the button.
    EXPECT_EQ(lines[1]["ui"]["objects"]["DailyRewardViewController.freeCoinsBtn"], true);
    EXPECT_EQ(lines[3]["ui"]["objects"]["DailyRewardViewController.freeCoinsBtn"], false);
    EXPECT_EQ(lines[3]["wallet"]["total"], 501);
}

TEST(DailyScript, AClockSetBackShowsTheLongerWaitAndADamagedTimeIsClaimableAndRewritten) {
    // The clock command counts in hours and runs no frame itself, so one frame follows to refresh
    // the label. The gift was a day away; a clock set back 24 hours makes that two days, less the
    // second or so since the claim.
    const RunResult back = RunDaily(FreshDir("daily-back"), kOpen + kClaim + "clock -24\nframes 1\nstate\n");
    ASSERT_EQ(back.code, 0) << back.err;
    auto lines = JsonLines(back.out);
    ASSERT_EQ(lines.size(), 1u) << back.out;
    const std::string wait = ClaimTxt(lines[0]);
    EXPECT_TRUE(wait.rfind("47:59:", 0) == 0 || wait == "48:0:0") << wait;

    // Runs without --quiet, unlike RunDaily, because the message about the damaged key is expected
    // on the error stream.
    const RunResult damaged = RunPlankfall("--headless --seed 3 --scene Home" + kNow + DataDir("daily-damaged") + " --script -",
                                           "prefs set CLAIMED_DAY_1 1\nprefs set TIME_DAY_2 2026:x:7\n" + kOpen + "state\nprefs\n");
    ASSERT_EQ(damaged.code, 0) << damaged.err;
    lines = JsonLines(damaged.out);
    ASSERT_EQ(lines.size(), 2u) << damaged.out;
    EXPECT_EQ(lines[0]["daily"]["currentIndex"], 1);
    EXPECT_EQ(lines[0]["daily"]["IsRewardAvailable"], true);
    EXPECT_EQ(lines[1]["TIME_DAY_2"].get<std::string>().rfind("2026:3:6:9:5:", 0), 0u) << lines[1];  // a day back: claimable
    EXPECT_NE(damaged.err.find("TIME_DAY_2"), std::string::npos) << damaged.err;
}

TEST(DailyScript, AClaimSurvivesAKillRightAfterIt) {
    const auto dir = FreshDir("daily-kill");
    const auto data = dir / "data", out = dir / "out.txt", script = dir / "script.txt";
    // The state line is the signal that the claim has been handled; the very long wait keeps the
    // game running until the kill.
    std::ofstream(script) << kOpen << "click DailyRewardViewController.claimBtn\nstate\nwait 100000\n";
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open(script.c_str(), O_RDONLY), o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, 0);
        dup2(o, 1);
        const std::string dataText = data.string();
        execl(PLANKFALL_BINARY, PLANKFALL_BINARY, "--headless", "--quiet", "--scene", "Home", "--now", "2026-03-07T09:05:00",
              "--data-dir", dataText.c_str(), "--script", "-", nullptr);
        // Reached only when execl fails. _exit leaves the forked copy of the test process without
        // running its exit handlers or flushing its buffers a second time.
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Reads the whole output file again every 5 ms until it holds a complete line. The deadline
    // ends the loop if none comes, and the store checks below then decide the result.
    for (std::string text; std::chrono::steady_clock::now() < deadline;) {
        std::ifstream read(out);
        text.assign(std::istreambuf_iterator<char>(read), {});
        if (text.find('\n') != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // SIGKILL cannot be caught, so no shutdown code gets a chance to save: what the store holds
    // was written before this point.
    kill(pid, SIGKILL);
    int status = 0;
    // Waits until the process is really gone, so that it no longer holds the store's files when
    // the test opens them.
    waitpid(pid, &status, 0);
    const auto store = engine::Store::Open(data / "prefs.db");
    EXPECT_EQ(store->GetInt("CLAIMED_DAY_1", 0), 1);
    EXPECT_FALSE(store->GetString("TIME_DAY_2").empty());
}

}  // namespace
