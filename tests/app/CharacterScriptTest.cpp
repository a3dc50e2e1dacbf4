// A new player through the real binary: the skins from a fresh install, a skin bought and worn,
// and the next round dressed in it.
#include "tests/app/RunBinary.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

TEST(CharacterScript, ANewPlayerBuysAndWearsTheThirdSkinAndTheRoundDressesInIt) {
    const std::string data = " --data-dir " + FreshDir("character").string();
    const std::string run = "--headless --quiet --seed 4 --scene Character --script -" + data;
    // A swipe of 420 px to the left passes nearly two skins; the release snaps the third to the middle.
    const char* browse = "wait 1\ndrag 450 500 30 500 0.5\nwait 0.5\nstate\n";

    const RunResult poor = RunPlankfall(run, std::string(browse) + "click CharacterViewController.UnlockBtn\nstate\nprefs\n");
    ASSERT_EQ(poor.code, 0) << poor.err;
    auto lines = JsonLines(poor.out);
    ASSERT_EQ(lines.size(), 4u) << poor.out;
    const json& shown = lines[0];
    EXPECT_EQ(shown["carousel"]["currentCharacterIndex"], 2);
    EXPECT_EQ(shown["carousel"]["isSnaping"], false);
    EXPECT_NEAR(shown["carousel"]["z"][2].get<double>(), 0.0, 1e-3);
    EXPECT_EQ(shown["ui"]["texts"]["CharacterViewController.characterPriceTxt"], "200");
    EXPECT_EQ(shown["ui"]["texts"]["CharacterViewController.totalCoinsTxt"], "0");
    EXPECT_EQ(shown["ui"]["buttons"]["CharacterViewController.UnlockBtn"], (json{{"active", true}, {"interactable", false}}));
    EXPECT_EQ(shown["ui"]["buttons"]["CharacterViewController.SelectBtn"]["active"], false);
    EXPECT_EQ(shown["ui"]["objects"]["CharacterViewController.hadSelectBtn"], false);
    EXPECT_EQ(lines[1], (json{{"click", "CharacterViewController.UnlockBtn"}, {"ignored", true}}));
    EXPECT_EQ(lines[2]["wallet"]["total"], 0);
    EXPECT_EQ(lines[3]["SKIN_CHERRY_SEDAN"], 1);  // the free skin, unlocked by its first copy
    EXPECT_FALSE(lines[3].contains("SKIN_OCEAN_PICKUP"));

    const RunResult rich = RunPlankfall(run, "prefs set TOTALCOINS 500\n" + std::string(browse) +
                                                 "click CharacterViewController.UnlockBtn\nstate\n"
                                                 "click CharacterViewController.SelectBtn\nprefs\nwait 3.5\nstate\n"
                                                 "click HomeViewController.PlayBtn\nwait 1.5\n"
                                                 "click EnvironmentItemController[0].SelectBtn\nwait 3.5\nstate\n");
    ASSERT_EQ(rich.code, 0) << rich.err;
    lines = JsonLines(rich.out);
    ASSERT_EQ(lines.size(), 5u) << rich.out;
    EXPECT_EQ(lines[0]["ui"]["buttons"]["CharacterViewController.UnlockBtn"]["interactable"], true);
    const json& bought = lines[1];
    EXPECT_EQ(bought["wallet"]["total"], 300);
    EXPECT_EQ(bought["ui"]["buttons"]["CharacterViewController.UnlockBtn"]["active"], false);
    EXPECT_EQ(bought["ui"]["buttons"]["CharacterViewController.SelectBtn"], (json{{"active", true}, {"interactable", true}}));
    EXPECT_EQ(lines[2]["SKIN_OCEAN_PICKUP"], 1);
    EXPECT_EQ(lines[2]["VARNEL_CURRENT_CHARACTER_INDEX"], 2);  // stored at once, while the scene still shows
    EXPECT_EQ(lines[3]["ui"]["views"], json::array({"HomeViewController"}));
    EXPECT_EQ(lines[4]["round"]["state"], "Ingame_Playing");
    EXPECT_EQ(lines[4]["player"]["skin"], "SKIN_OCEAN_PICKUP");
}

}  // namespace
