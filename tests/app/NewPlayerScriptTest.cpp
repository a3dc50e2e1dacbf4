// A new player's whole way through the real binary, only by the screens' buttons and the pointer:
// home, the skins, a skin bought and worn, a world bought and picked, and a round in both.
#include "tests/app/RunBinary.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

// Home to the skins, then a swipe that snaps the third skin to the middle.
const char* kToTheThirdSkin = "frames 60\nclick HomeViewController.CharacterBtn\nwait 3.5\n"
                              "wait 1\ndrag 450 500 30 500 0.5\nwait 0.5\n";

TEST(NewPlayerScript, HomeToSkinsToAWorldAndARoundWearingBoth) {
    const std::string run = "--headless --quiet --seed 5 --script -" + DataDir("new-player");

    // A fresh install opens at home with nothing in the wallet: the skin cannot be bought yet.
    const RunResult poor = RunPlankfall(run, "frames 60\nstate\n" + std::string(kToTheThirdSkin) +
                                                 "click CharacterViewController.UnlockBtn\nstate\n");
    ASSERT_EQ(poor.code, 0) << poor.err;
    auto lines = JsonLines(poor.out);
    ASSERT_EQ(lines.size(), 3u) << poor.out;
    EXPECT_EQ(lines[0]["scene"], "Home");
    EXPECT_EQ(lines[0]["ui"]["texts"]["HomeViewController.currentLevelTxt"], "LEVEL: 1");
    EXPECT_EQ(lines[1], (json{{"click", "CharacterViewController.UnlockBtn"}, {"ignored", true}}));
    EXPECT_EQ(lines[2]["scene"], "Character");
    EXPECT_EQ(lines[2]["carousel"]["currentCharacterIndex"], 2);

    // Coins given before the skins load: the skin is bought and worn, the third world bought and
    // picked, and the round wears both.
    const RunResult rich = RunPlankfall(run, "prefs set TOTALCOINS 1000\n" + std::string(kToTheThirdSkin) +
                                                 "click CharacterViewController.UnlockBtn\n"
                                                 "click CharacterViewController.SelectBtn\nwait 3.5\n"
                                                 "click HomeViewController.PlayBtn\nwait 1.5\n"
                                                 "click EnvironmentItemController[2].UnlockBtn\n"
                                                 "click EnvironmentItemController[2].SelectBtn\nwait 3.5\n"
                                                 "state\nprefs\n");
    ASSERT_EQ(rich.code, 0) << rich.err;
    lines = JsonLines(rich.out);
    ASSERT_EQ(lines.size(), 2u) << rich.out;
    const json& round = lines[0];
    EXPECT_EQ(round["scene"], "Ingame");
    EXPECT_EQ(round["round"]["state"], "Ingame_Playing");
    EXPECT_EQ(round["player"]["skin"], "SKIN_OCEAN_PICKUP");
    EXPECT_EQ(round["environment"]["pillarSurfaceType"], "SAND");
    EXPECT_EQ(round["environment"]["roundBackground"], "3");
    const json& saved = lines[1];
    EXPECT_EQ(saved["VARNEL_CURRENT_CHARACTER_INDEX"], 2);
    EXPECT_EQ(saved["SKIN_OCEAN_PICKUP"], 1);
    EXPECT_EQ(saved["TOTALCOINS"], 1000 - 200 - 450);
}

}  // namespace
