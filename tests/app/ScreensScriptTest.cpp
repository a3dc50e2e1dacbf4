// The screens through the real binary: the `state` line's "ui" field, `click` by class and
// handler as a player presses, and the game's clock held still under a full-screen ad.
#include "tests/app/RunBinary.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

// The script goes in on standard input, which is what "--script -" reads. DataDir empties its
// folder at each call, so no stored value passes from one run to the next, even inside a loop, and
// the fixed seed keeps the runs alike.
RunResult RunScreens(const std::string& scene, const std::string& script) {
    return RunPlankfall("--headless --quiet --seed 4 --scene " + scene + " --script -" + DataDir("screens"), script);
}

// The three `state` commands give the three JSON lines: the home screen before the first click,
// the loading screen one second after the environment is picked, and the round two seconds later.
// The clicks that work add no JSON line, so a count other than three means that something else was
// printed.
TEST(ScreensScript, HomePlaysARoundThroughTheLoadingScreen) {
    const RunResult r = RunScreens("Home", "frames 60\nstate\nclick HomeViewController.PlayBtn\nwait 1.5\n"
                                           "click EnvironmentItemController[0].SelectBtn\nwait 1\nstate\nwait 2\nstate\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 3u) << r.out;
    const json& home = lines[0]["ui"];
    EXPECT_EQ(home["views"], json::array({"HomeViewController"}));
    EXPECT_EQ(home["buttons"]["HomeViewController.PlayBtn"], (json{{"active", true}, {"interactable", true}}));
    // 0.7 has no exact binary form, so the first component gets a tolerance; the third is exactly
    // zero and is compared as it is.
    EXPECT_NEAR(home["scales"]["HomeViewController.playBtnTrans"][0].get<double>(), 0.7, 1e-3);
    EXPECT_EQ(home["scales"]["HomeViewController.playBtnTrans"][2], 0.0);
    EXPECT_EQ(home["objects"]["ViewManager.coverBG"], true);

    const json& loading = lines[1]["ui"];
    EXPECT_EQ(loading["views"], json::array({"LoadingViewController"}));
    // The percentage moves while the scene loads, so only its sign is checked here, and the fill
    // below only has to be past the half.
    EXPECT_TRUE(loading["texts"]["LoadingViewController.loadingTxt"].get<std::string>().ends_with("%"));
    EXPECT_EQ(loading["colors"]["LoadingViewController.loadingTxt"], json::array({255, 255, 255, 255}));
    EXPECT_GT(loading["fills"]["LoadingViewController.imgFill"].get<double>(), 0.5);

    const json& round = lines[2];
    EXPECT_EQ(round["round"]["state"], "Ingame_Playing");
    EXPECT_EQ(round["ui"]["views"], json::array({"IngameViewController", "PlayingViewController"}));
    EXPECT_EQ(round["ui"]["texts"]["PlayingViewController.currentLevelTxt"], "LEVEL: 1");
    EXPECT_EQ(round["ui"]["fills"]["PlayingViewController.levelSliderImg"], 0.0);
    EXPECT_EQ(round["ui"]["buttons"]["PlayingViewController.HomeBtn"]["active"], true);
    // The object is compared whole, so an extra or a missing entry fails as well as a wrong value.
    EXPECT_EQ(round["ui"]["objects"], (json{{"ViewManager.carUIShow", false}, {"ViewManager.coverBG", false}}));
}

// The first click starts the scene change, and the one frame after the request lets the ad come up
// over it. The 2 s wait would be ample for the 0.3 s change if game time ran, yet the round is
// still playing. After the close, 0.5 s is enough for the same change to reach the loading screen,
// with no further click.
TEST(ScreensScript, AFullScreenAdTakesThePressAndHoldsTheGameStill) {
    // The home button's scene change waits 0.3 s of game time: none passes while the ad is up.
    const RunResult r = RunScreens("Ingame",
                                   "ad wait-started\nclick PlayingViewController.HomeBtn\nad request rewarded\n"
                                   "frames 1\nclick PlayingViewController.HomeBtn\nwait 2\nstate\n"
                                   "ad close\nwait 0.5\nstate\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 3u) << r.out;
    // A press that the ad takes prints a line of its own naming what covered the button. The first
    // click printed none, so this line comes before those of the two `state` commands.
    EXPECT_EQ(lines[0], (json{{"click", "PlayingViewController.HomeBtn"}, {"covered", "TestAdFullScreen"}}));
    EXPECT_EQ(lines[1]["round"]["state"], "Ingame_Playing");
    EXPECT_NE(lines[1]["ads"]["showing"], nullptr);
    EXPECT_EQ(lines[2]["ui"]["views"], json::array({"LoadingViewController"}));
}

// An index in brackets counts from 0, so [1] asks for a second view of that class. The frames
// before the click let the scene run first, so it is the name that fails and not the start of the
// scene.
TEST(ScreensScript, NamesThatMatchNoActiveButtonStopTheScript) {
    const struct { const char* scene; const char* name; } cases[] = {
        {"Ingame", "PlayingViewController[1].HomeBtn"},  // one HUD only
        {"Ingame", "HomeViewController.PlayBtn"},        // not on screen in a round
        {"Character", "CharacterViewController.NoSuchBtn"},
    };
    for (const auto& c : cases) {
        const RunResult r = RunScreens(c.scene, std::string("frames 30\nclick ") + c.name + "\n");
        // These are EXPECTs, so one failing name does not keep the later ones from being tried.
        EXPECT_EQ(r.code, 2) << c.name;
        EXPECT_NE(r.err.find(std::string("no active button named '") + c.name + "'"), std::string::npos) << r.err;
    }
}

// The wait leaves time for the scene change. Comparing the whole list of views also shows that the
// character screen is gone, not just that the home screen is there.
TEST(ScreensScript, TheCharacterScreensBackButtonLeadsHome) {
    const RunResult r = RunScreens("Character", "frames 30\nclick CharacterViewController[0].BackBtn\nwait 3\nstate\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 1u) << r.out;
    EXPECT_EQ(lines[0]["ui"]["views"], json::array({"HomeViewController"}));
}

// A scene that is refused at the start gives the same exit code, 2, as a script line that is
// refused.
TEST(ScreensScript, TheLoadingSceneCannotBeTheFirst) {
    const RunResult r = RunScreens("Loading", "state\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("'Loading' cannot be started directly"), std::string::npos) << r.err;
}

// A value is stored as an integer only if all of it is a number: 250 becomes one, while 12x stays
// text although it begins with digits. The plain `prefs` prints the one JSON line. The command
// with a key and no value has to come last because an error ends the script; what was printed
// before it still reaches r.out.
TEST(ScreensScript, PrefsSetWritesNumbersAsIntegersAndTheRestAsText) {
    const RunResult r = RunScreens("Home", "prefs set TOTALCOINS 250\nprefs set VARNEL_SAVED_USER_NAME Ada\n"
                                           "prefs set LEVELTOPLAY 12x\nprefs\nprefs set ONLY_TWO\n");
    EXPECT_EQ(r.code, 2);  // the last line is refused
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 1u) << r.out;
    EXPECT_EQ(lines[0]["TOTALCOINS"], 250);
    EXPECT_EQ(lines[0]["VARNEL_SAVED_USER_NAME"], "Ada");
    EXPECT_EQ(lines[0]["LEVELTOPLAY"], "12x");
    EXPECT_NE(r.err.find("usage: prefs [set KEY VALUE]"), std::string::npos) << r.err;
}

}  // namespace
