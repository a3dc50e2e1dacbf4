/*
 * Runs the coin counters and the tips manager frame by frame at fixed time steps, with no real
 * clock. CoinCounting builds the services on an in-memory store and watches the wallet's numbers
 * while RewardCoinManager moves them after a delay. Tips wires a TipsManager by hand and checks
 * its hints, its bursts of coin icons and its stepped number text. Expected values depend on the
 * frame time, so changing a dt can change a result.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progression/RewardCoinManager.h"
#include "game/progression/TipsManager.h"
#include "game/services/CoinManager.h"
#include "game/services/ServicesManager.h"
#include "game/services/SoundManager.h"

#include <gtest/gtest.h>

namespace {

using Varnel::CoinManager;
using Varnel::RewardCoinManager;
using Varnel::ServicesManager;

class CoinCounting : public ::testing::Test {
protected:
    // The in-memory store goes in before the services exist, so they read and write no saved data
    // of the machine. The reward manager and its clip are set before the object is activated.
    CoinCounting() {
        engine::SetLogToStderr(false);
        engine::PlayerPrefs::Use(engine::Store::InMemory());
        ServicesManager& services = ServicesManager::CreateObject();
        services.rewardCoinManager = services.gameObject().AddComponent<RewardCoinManager>();
        services.soundManager->rewarded.audioClip = std::make_shared<engine::AudioClip>();
        services.gameObject().SetActive(true);
        wallet = services.CoinManager();
        reward = services.RewardCoinManager();
    }
    // Frames of dt until the counter stops changing for a second; the frames in which it changed.
    template <class Read>
    int CountSteps(float dt, Read read) {
        int steps = 0, last = read(), still = 0;
        // still counts frames in a row without a change, and int(1 / dt) of them make about a
        // second, long enough to know that the count has ended.
        while (still < int(1 / dt)) {
            engine.Frame(dt);
            const int now = read();
            if (now != last) ++steps, still = 0;
            else ++still;
            last = now;
        }
        return steps;
    }
    // Looks for the reward clip itself, so another sound on the same source does not count.
    bool Rewarding() const {
        const auto& sound = *ServicesManager::Instance->SoundManager();
        return sound.soundSource->IsSounding(sound.rewarded.audioClip);
    }
    engine::Engine engine;
    CoinManager* wallet = nullptr;
    RewardCoinManager* reward = nullptr;
};

TEST_F(CoinCounting, TheTotalCountsUpByTheAmountOrOneShortWhenTheLastStepOvershoots) {
    // The count takes half a second: 15 frames of 1/30 s land on it, while 60 frames of 1/120 s do
    // not quite and a 61st goes past, leaving 140 instead of 141. An amount of 0 still plays the
    // sound but changes nothing.
    const struct { float dt; int amount, steps, gained; } cases[] = {
        {1.0f / 30, 101, 15, 101},   // the 15th step lands on half a second exactly
        {1.0f / 120, 101, 61, 100},  // the 61st step passes it and the unclamped ease dips
        {1.0f / 60, 0, 0, 0},
    };
    for (const auto& c : cases) {
        wallet->SetTotalCoins(40);
        reward->RewardTotalCoins(c.amount, 0.2f);
        EXPECT_TRUE(Rewarding()) << "the sound plays at the call";
        engine.Frame(c.dt);
        // Nothing moves before the wait is over.
        for (float t = c.dt; t + c.dt < 0.2f; t += c.dt) {
            // The loop stops a frame short of the 0.2 s delay, so the first permitted change falls
            // outside it.
            EXPECT_EQ(wallet->TotalCoins(), 40);
            engine.Frame(c.dt);
        }
        const int steps = CountSteps(c.dt, [&] { return wallet->TotalCoins(); });
        EXPECT_EQ(wallet->TotalCoins(), 40 + c.gained) << c.dt;
        // An upper bound, because a frame in which the eased value stays within the same whole
        // coin is not counted.
        EXPECT_LE(steps, c.steps) << c.dt;
        // The stored total has to match the one in memory, including the case that ends one short.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("TOTALCOINS"), 40 + c.gained);
    }
}

TEST_F(CoinCounting, CollectedCoinsCountUpAndDownToZero) {
    wallet->SetCollectedCoins(35);
    // Removing takes no amount: it counts down whatever is there, here 35.
    reward->RemoveCollectedCoins(0.3f);
    CountSteps(1.0f / 60, [&] { return wallet->CollectedCoins(); });
    EXPECT_EQ(wallet->CollectedCoins(), 0);

    // Doubling 12 coins counts towards 12 + 13 and ends on 25 or one short of it.
    for (float dt : {1.0f / 30, 1.0f / 120}) {
        wallet->SetCollectedCoins(12);
        reward->RewardCollectedCoins(13, 0.25f);
        CountSteps(dt, [&] { return wallet->CollectedCoins(); });
        // 0.02 separates the two frame times: 1/30 s ends on 25, 1/120 s overshoots and ends on
        // 24.
        EXPECT_EQ(wallet->CollectedCoins(), dt > 0.02f ? 25 : 24) << dt;
    }
}

class Tips : public ::testing::Test {
protected:
    // The manager's object is created inactive and activated last, so it goes live with its panel,
    // text, parent, target and coin factory already set.
    Tips() {
        engine::SetLogToStderr(false);
        engine::ui::Canvas& canvas = engine::ui::Canvas::Create("Layer", 0);
        layer = canvas.gameObject().GetComponent<engine::ui::RectTransform>();
        engine::GameObject& o = engine::GameObject::Create("TipsManager", nullptr, false);
        tips = &o.AddComponent<Varnel::TipsManager>();
        engine::ui::RectTransform& panel = engine::ui::RectTransform::Create("TipsPanel", *layer);
        tips->TipsPanel = panel.gameObject();
        tips->TipsTxt = engine::ui::RectTransform::Create("TipsTxt", panel).gameObject().AddComponent<engine::ui::Text>();
        panel.gameObject().SetActive(false);
        tips->parentOfCurrencyTrans = *layer;
        tips->coinTargetTrans = engine::ui::RectTransform::Create("Target", *layer);
        // A factory in place of a prefab: made counts the coins ever created, while Icons counts
        // those still under the parent.
        tips->coinPrefab = [this]() -> engine::ui::RectTransform& {
            ++made;
            return engine::ui::RectTransform::Create("Coin", *layer);
        };
        o.SetActive(true);
    }
    // The parent exists only around a burst, so its absence means no icons.
    int Icons() const {
        return tips->parentOfCurrency ? int(tips->parentOfCurrency->transform().Children().size()) : 0;
    }
    engine::Engine engine;
    engine::ui::RectTransform* layer = nullptr;
    Varnel::TipsManager* tips = nullptr;
    int made = 0;
};

TEST_F(Tips, AHintShowsForItsTimeAndDropsOthersMeanwhile) {
    tips->ShowHint("There are no more draws today", 1.0f);
    tips->ShowHint("Another hint", 1.0f);
    EXPECT_TRUE(tips->TipsPanel->ActiveSelf());
    EXPECT_EQ(tips->TipsTxt->GetText(), "There are no more draws today");
    // 55 frames are 0.92 s, inside the hint's second; the 10 after them bring it to 1.08 s. The
    // second hint is dropped rather than queued, so the panel then closes for good.
    for (int i = 0; i < 55; ++i) engine.Frame(1.0f / 60);
    EXPECT_TRUE(tips->TipsPanel->ActiveSelf());
    for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60);
    EXPECT_FALSE(tips->TipsPanel->ActiveSelf());
    EXPECT_FALSE(tips->onShow);
}

TEST_F(Tips, ABurstShowsAtMostEighteenIconsOneAtATimeAndCallsTheNewestCallbackOnce) {
    int first = 0, second = 0;
    // 30 coins are asked for and 18 appear, all within the first 12 frames (0.2 s).
    tips->StartPlay(layer->gameObject(), 2, 30, [&] { ++first; });
    for (int i = 0; i < 12; ++i) engine.Frame(1.0f / 60);
    ASSERT_TRUE(tips->isPlaying());
    EXPECT_EQ(made, 18);
    EXPECT_EQ(Icons(), 18);
    // This call creates no icons but replaces the pending callback, which is why first stays at 0
    // and second reaches 1 when the running burst ends.
    tips->StartPlay(layer->gameObject(), 2, 5, [&] { ++second; });
    for (int i = 0; i < 12; ++i) engine.Frame(1.0f / 60);
    EXPECT_EQ(made, 18) << "a burst while one runs shows nothing";
    for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);
    EXPECT_FALSE(tips->isPlaying());
    EXPECT_FALSE(tips->parentOfCurrency);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(Tips, ShowCoinStepsTheTextToTheValueAndStopsARunningBurst) {
    engine::ui::Text& text = engine::ui::RectTransform::Create("Coins", *layer).gameObject().AddComponent<engine::ui::Text>();
    text.SetText("10");
    tips->StartPlay(layer->gameObject(), 2, 3, {});
    for (int i = 0; i < 12; ++i) engine.Frame(1.0f / 60);
    ASSERT_TRUE(tips->isPlaying());
    // The first step is written inside the call: (20 - 10) / 4 is 2.5. The remaining three follow
    // 0.1 s apart, well within the 30 frames below.
    tips->ShowCoin(&text, 20, 4, 0.1f);
    EXPECT_FALSE(tips->isPlaying()) << "a stopped burst must not hold every later one off";
    EXPECT_EQ(text.GetText(), "12");  // 10 + 2.5, shown truncated
    for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60);
    EXPECT_EQ(text.GetText(), "20");
    // Text that is not a number counts as 0, so the first of two steps towards 4 shows 2.
    text.SetText("ten");
    tips->ShowCoin(&text, 4, 2, 0.1f);
    EXPECT_EQ(text.GetText(), "2");  // counted from 0
}

}  // namespace
