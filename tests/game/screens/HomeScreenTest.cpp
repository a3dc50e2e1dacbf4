#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/round/ServiceAccess.h"
#include "game/scenes/GameRuntime.h"
#include "game/screens/EnvironmentItemController.h"
#include "game/screens/EnvironmentViewController.h"
#include "game/screens/HomeViewController.h"
#include "game/screens/ViewManager.h"
#include "tests/game/round/RoundFixture.h"

#include <gtest/gtest.h>

namespace Varnel::test {
namespace {

// The home scene on a headless engine, with the picker one press away.
class Home : public RoundFixture {
protected:
    std::unique_ptr<GameRuntime> runtime = RegisterGame(engine);

    void SetUp() override {
        engine.LoadScene("Home");
        Frame(2);
    }
    HomeViewController& Screen() { return *ViewManager::Instance->HomeViewController(); }
    EnvironmentViewController& Picker() { return *Screen().environmentViewControl; }
    EnvironmentItemController& Item(size_t i) { return *Picker().Items()[i]; }
    void OpenPicker() {
        Screen().PlayBtn();
        Seconds(1.5f);
    }
    static bool Shown(const engine::Ref<engine::ui::Text>& text) { return text->gameObject().ActiveInHierarchy(); }
};

TEST_F(Home, AFreeEnvironmentIsNeverLockedWhateverItsKeyHolds) {
    ASSERT_EQ(Item(0).unlockPrice, 0);
    engine::PlayerPrefs::SetInt(Item(0).environmentName, 7);
    engine::PlayerPrefs::SetInt(Item(1).environmentName, 1);
    OpenPicker();
    EXPECT_FALSE(Item(0).lockView->ActiveSelf());
    EXPECT_FALSE(Item(1).lockView->ActiveSelf());  // bought before
    EXPECT_TRUE(Item(2).lockView->ActiveSelf());
}

TEST_F(Home, ThePriceShowsTheMomentTheWalletReachesItAndTheButtonThenKeepsItsState) {
    EnvironmentItemController& dunes = Item(2);
    Wallet()->SetTotalCoins(dunes.unlockPrice - 1);
    OpenPicker();
    EXPECT_FALSE(dunes.unlockBtn->interactable);
    EXPECT_FALSE(Shown(dunes.unlockPriceTxt));
    Wallet()->SetTotalCoins(dunes.unlockPrice);
    Frame(1);
    EXPECT_TRUE(dunes.unlockBtn->interactable);
    ASSERT_TRUE(Shown(dunes.unlockPriceTxt));
    EXPECT_EQ(dunes.unlockPriceTxt->GetText(), std::to_string(dunes.unlockPrice));

    // Closing the panel ends the routine for good: the button keeps the state it had.
    Picker().CloseBtn();
    Wallet()->SetTotalCoins(0);
    Seconds(1);
    Screen().PlayBtn();
    Seconds(1.5f);
    EXPECT_TRUE(dunes.unlockBtn->interactable);

    // The next time home loads, the entry looks at the wallet again.
    engine.LoadScene("Home");
    Frame(2);
    OpenPicker();
    EXPECT_FALSE(dunes.unlockBtn->interactable);
    EXPECT_FALSE(Shown(dunes.unlockPriceTxt));
}

TEST_F(Home, UnlockingTakesThePriceStoresTheKeyAndOpensTheEntry) {
    EnvironmentItemController& dunes = Item(2);
    Wallet()->SetTotalCoins(500);
    OpenPicker();
    dunes.UnlockBtn();
    EXPECT_EQ(Wallet()->TotalCoins(), 500 - dunes.unlockPrice);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(dunes.environmentName), 1);
    EXPECT_FALSE(dunes.lockView->ActiveSelf());
    Frame(1);
    EXPECT_TRUE(dunes.unlockBtn->interactable);  // the routine ended with the unlock
}

TEST_F(Home, CentreEmphasisGrowsInsideTheBandAndShrinksOnAndOutsideItsEdges) {
    using Item = EnvironmentItemController;
    const glm::vec3 half(0.5f), outside(Item::kOutsideScale);
    const struct { float x; glm::vec3 from, to; } cases[] = {
        {0, half, glm::vec3(0.625f)},                // at the centre: a quarter (4 × 1/16 s) of the way to 1
        {-100, outside, outside},                    // on the left edge: outside, already there
        {100, half, glm::vec3(0.5625f)},             // on the right edge: towards 0.75
        {150, glm::vec3(1), glm::vec3(0.9375f)},
    };
    for (const auto& c : cases) EXPECT_EQ(Item::EmphasisStep(c.from, c.x, -100, 100, 1.0f / 16), c.to) << c.x;
    // In the band's outer 8 % the target stays below full size; a whole step lands on it.
    EXPECT_NEAR(Item::EmphasisStep(outside, -92, -100, 100, 1).x, std::sin(0.04 * 3.14159265) + 0.75, 1e-4);
}

TEST_F(Home, ThePlayButtonScalesOutFromOneAndTheLeaderboardMovesTheSettingsRow) {
    Seconds(1);
    Screen().PlayBtn();
    Frame(1);
    const float play = Screen().playBtnTrans->transform().LocalScale().x;
    EXPECT_GT(play, HomeViewController::kPlayBtnScale);
    EXPECT_LT(play, 1.0f);
    Picker().CloseBtn();
    Seconds(1);

    engine::ui::RectTransform& row = *Screen().settingBtnsViewTrans;
    EXPECT_EQ(row.anchoredPosition.x, -700);
    Screen().SettingBtn();
    Seconds(1.5f);
    EXPECT_NEAR(row.anchoredPosition.x, 0, 0.01f);
    EXPECT_TRUE(Screen().settingpanel->ActiveSelf());
    Screen().LeaderboardBtn();
    EXPECT_EQ(row.anchoredPosition, glm::vec2(Screen().settingBtnTrans->anchoredPosition.x, -300));
    EXPECT_FALSE(row.gameObject().ActiveSelf());
    EXPECT_FALSE(Screen().settingpanel->ActiveSelf());
    Seconds(1);  // no leaderboard panel yet: the home screen comes back as when a panel closes
    EXPECT_NEAR(Screen().playBtnTrans->transform().LocalScale().x, HomeViewController::kPlayBtnScale, 1e-3f);
    Screen().SettingBtn();
    Seconds(0.8f + 2 * kFrame);  // the row starts its slide from where the leaderboard left it
    EXPECT_TRUE(row.gameObject().ActiveSelf());
    EXPECT_GT(row.anchoredPosition.x, 0);
    EXPECT_LT(row.anchoredPosition.x, Screen().settingBtnTrans->anchoredPosition.x);
}

TEST_F(Home, TheSwitchesShowTheirStoredFaces) {
    EXPECT_TRUE(Screen().soundOnBtn->ActiveSelf());
    EXPECT_TRUE(Screen().musicOnBtn->ActiveSelf());
    Screen().ToggleMusic();
    EXPECT_FALSE(Screen().musicOnBtn->ActiveSelf());
    EXPECT_TRUE(Screen().musicOffBtn->ActiveSelf());
    EXPECT_TRUE(Screen().soundOnBtn->ActiveSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("MUSIC_KEY", -1), 0);
}

}  // namespace
}  // namespace Varnel::test
