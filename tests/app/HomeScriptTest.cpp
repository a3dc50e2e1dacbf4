// The home screen and the environment picker through the real binary, as a new player goes.
#include "tests/app/RunBinary.h"

#include "engine/store/Store.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

using nlohmann::json;

// The data argument is option text that follows the script option directly, so it has to begin
// with a space; a bare path would not work here.
RunResult RunHome(const std::string& data, const std::string& script) {
    return RunPlankfall("--headless --quiet --seed 3 --scene Home --script -" + data, script);
}

// Coins for two thirds of the way, the picker open, and the third environment (450) bought.
const std::string kBuyDunes = "prefs set TOTALCOINS 500\nframes 60\nclick HomeViewController.PlayBtn\nwait 1.5\n"
                              "click EnvironmentItemController[2].UnlockBtn\n";

TEST(HomeScript, AFreshInstallReadsLevelOneAndTheMusicSwitchIsStored) {
    const RunResult r = RunHome(DataDir("home-fresh"), "frames 60\nstate\nclick HomeViewController.SettingBtn\nwait 1.5\n"
                                                       "click HomeViewController.ToggleMusic\nstate\nprefs\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto lines = JsonLines(r.out);
    // Clicks that take effect print nothing, so the three lines are the two states and the stored
    // values.
    ASSERT_EQ(lines.size(), 3u) << r.out;
    const json& home = lines[0]["ui"];
    EXPECT_EQ(home["texts"]["HomeViewController.currentLevelTxt"], "LEVEL: 1");
    EXPECT_EQ(home["texts"]["HomeViewController.totalCoinsTxt"], "0");
    EXPECT_EQ(home["objects"]["HomeViewController.soundOnBtn"], true);
    EXPECT_EQ(home["objects"]["HomeViewController.musicOnBtn"], true);
    EXPECT_EQ(home["objects"]["HomeViewController.warning"], false);
    const json& settings = lines[1]["ui"];
    EXPECT_EQ(settings["objects"]["HomeViewController.musicOnBtn"], false);
    EXPECT_EQ(settings["objects"]["HomeViewController.musicOffBtn"], true);
    // The sound switch is checked again to show that the music button changes only its own
    // setting.
    EXPECT_EQ(settings["objects"]["HomeViewController.soundOnBtn"], true);
    EXPECT_EQ(lines[2]["MUSIC_KEY"], 0);
}

TEST(HomeScript, ALockedEnvironmentIsBoughtNotPickedAndThenTheRoundWearsIt) {
    const RunResult r = RunHome(DataDir("home-pick"),
                                "prefs set TOTALCOINS 500\nframes 60\nclick HomeViewController.PlayBtn\nwait 1.5\n"
                                "click EnvironmentItemController[2].SelectBtn\n"
                                "click EnvironmentItemController[3].UnlockBtn\nstate\n"
                                "click EnvironmentItemController[2].UnlockBtn\nstate\n"
                                "click EnvironmentItemController[2].SelectBtn\nwait 1\nstate\nwait 2.5\nstate\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto lines = JsonLines(r.out);
    // Four states and two clicks that had no effect. Such a click prints its own line: covered
    // names the object lying over the button, ignored marks a button that is not interactable.
    ASSERT_EQ(lines.size(), 6u) << r.out;
    EXPECT_EQ(lines[0], (json{{"click", "EnvironmentItemController[2].SelectBtn"}, {"covered", "lockView"}}));
    EXPECT_EQ(lines[1], (json{{"click", "EnvironmentItemController[3].UnlockBtn"}, {"ignored", true}}));

    const json& poor = lines[2]["ui"];  // 500 coins: the 450 one is for sale, the 600 one not yet
    EXPECT_EQ(poor["views"], json::array({"HomeViewController", "EnvironmentViewController"}));
    EXPECT_EQ(poor["texts"]["EnvironmentItemController[2].unlockPriceTxt"], "450");
    // The price of an environment the player cannot afford is missing from the texts altogether,
    // not merely empty.
    EXPECT_FALSE(poor["texts"].contains("EnvironmentItemController[3].unlockPriceTxt"));
    EXPECT_EQ(poor["buttons"]["EnvironmentItemController[3].UnlockBtn"]["interactable"], false);
    EXPECT_EQ(poor["objects"]["EnvironmentItemController[0].lockView"], false);
    EXPECT_EQ(poor["objects"]["EnvironmentItemController[2].lockView"], true);
    // Still the starting surface: the covered click on the third environment must not have picked
    // it.
    EXPECT_EQ(lines[2]["environment"]["surfaceType"], "GRASS");

    const json& bought = lines[3];
    EXPECT_EQ(bought["ui"]["objects"]["EnvironmentItemController[2].lockView"], false);
    EXPECT_EQ(bought["wallet"]["total"], 50);

    const json& loading = lines[4];
    // One second after the pick only the loading screen is up; the further 2.5 seconds take the
    // game into the round.
    EXPECT_EQ(loading["ui"]["views"], json::array({"LoadingViewController"}));
    // The picker counts its items from 0 and the background from 1, so item 2 gives background 3,
    // which the round must then show.
    EXPECT_EQ(loading["environment"]["bgIndx"], 3);

    const json& round = lines[5];
    EXPECT_EQ(round["round"]["state"], "Ingame_Playing");
    EXPECT_EQ(round["environment"]["surfaceType"], "SAND");
    EXPECT_EQ(round["environment"]["pillarSurfaceType"], "SAND");
    EXPECT_EQ(round["environment"]["roundBackground"], "3");
}

TEST(HomeScript, AnUnlockSurvivesAKillRightAfterIt) {
    const auto data = FreshDir("home-kill");
    // One pipe feeds the script to the game and the other brings its output back. Each process
    // closes the ends it does not use, so that a read can see the end of the output once the game
    // is gone.
    int in[2], out[2];
    ASSERT_EQ(::pipe(in), 0);
    ASSERT_EQ(::pipe(out), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        ::close(in[1]);
        ::close(out[0]);
        const std::string dir = data.string();
        execl(PLANKFALL_BINARY, PLANKFALL_BINARY, "--headless", "--quiet", "--scene", "Home", "--script", "-", "--data-dir",
              dir.c_str(), nullptr);
        // Runs only if execl fails, and ends the child before it can go on with the test as a
        // second copy.
        _exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    const std::string script = kBuyDunes + "state\n";  // then the game waits for its next line
    // The write end stays open until after the kill. Closing it here would give the game the end
    // of its input, and it could exit by itself before the signal.
    ASSERT_EQ(::write(in[1], script.data(), script.size()), ssize_t(script.size()));
    std::string seen;
    char buf[4096];
    // Output may arrive in pieces, so the search covers everything read so far. The wallet key
    // shows that the state after the purchase has been printed; a read of 0 or less ends the loop
    // if the game dies first.
    for (ssize_t n; seen.find("\"wallet\"") == std::string::npos && (n = ::read(out[0], buf, sizeof buf)) > 0;)
        seen.append(buf, size_t(n));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ::close(in[1]);
    ::close(out[0]);
    // Confirms that the signal ended the game. A process that had already exited would keep its
    // own exit status, and the test would say nothing about a kill.
    ASSERT_TRUE(WIFSIGNALED(status)) << seen;

    auto store = engine::Store::Open(data / "prefs.db");
    // Both halves of the purchase must have reached the store: the unlocked environment and the
    // wallet after paying, 500 - 450 = 50. Either one alone would mean a lost payment or a free
    // unlock.
    EXPECT_EQ(store->GetInt("ENVIRONMENT_DUNES", 0), 1);
    EXPECT_EQ(store->GetInt("TOTALCOINS", 0), 50);
}

}  // namespace
