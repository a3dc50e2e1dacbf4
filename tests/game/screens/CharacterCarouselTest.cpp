// The skin screen on the real "Character" scene: the carousel's set-up, drag, release, arrow
// keys and snap, the unlock and select buttons and the badge of the worn skin.
#include "content/skins/SkinTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progression/CharacterContainer.h"
#include "game/progression/CharacterInforController.h"
#include "game/scenes/GameRuntime.h"
#include "game/scenes/SkinLibrary.h"
#include "game/screens/CharacterManager.h"
#include "game/screens/CharacterViewController.h"
#include "game/screens/ViewManager.h"
#include "game/services/PrefsKey.h"
#include "tests/game/round/RoundFixture.h"

#include <gtest/gtest.h>

namespace Varnel::test {
namespace {

// Remembers the order of the store's writes and flushes, and the scene each was made in.
class RecordingStore : public engine::Store {
public:
    // Not owned. While it is null nothing is recorded.
    std::vector<std::string>* log = nullptr;
    // Holds the actual values, so that reads behave like those of an ordinary store.
    std::unique_ptr<engine::Store> inner = engine::Store::InMemory();
    int GetInt(std::string_view k, int f) const override { return inner->GetInt(k, f); }
    float GetFloat(std::string_view k, float f) const override { return inner->GetFloat(k, f); }
    std::string GetString(std::string_view k, std::string_view f) const override { return inner->GetString(k, f); }
    // Whole-number writes and flushes are the calls recorded; float and string writes and
    // deletions pass through without an entry.
    void SetInt(std::string_view k, int v) override {
        Note(std::string(k) + "=" + std::to_string(v));
        inner->SetInt(k, v);
    }
    void SetFloat(std::string_view k, float v) override { inner->SetFloat(k, v); }
    void SetString(std::string_view k, std::string_view v) override { inner->SetString(k, v); }
    bool HasKey(std::string_view k) const override { return inner->HasKey(k); }
    void DeleteKey(std::string_view k) override { inner->DeleteKey(k); }
    void DeleteAll() override { inner->DeleteAll(); }
    // Recorded and not passed on, since the values are kept in memory.
    void Flush() override { Note("flush"); }
    nlohmann::json ToJson() const override { return inner->ToJson(); }
    const std::string& WritesRefused() const override { return inner->WritesRefused(); }

private:
    // The active scene is read at the moment of the call, so an entry shows whether a write came
    // before or after a scene change.
    void Note(std::string what) const {
        if (log) log->push_back(engine::Engine::Get().ActiveSceneName() + ": " + what);
    }
};

// Runs the carousel in its real scene and reads the row directly. A skin's z is its distance from
// the middle, where 0 means centred.
class Carousel : public RoundFixture {
protected:
    std::unique_ptr<GameRuntime> runtime = RegisterGame(engine);
    const content::skins::SkinModels& skins = *ShippedSkins();

    // Loads the scene afresh and gives it two frames to set itself up. Preferences that the set-up
    // reads must be stored before this call.
    void Start(const char* scene = "Character") {
        engine.LoadScene(scene);
        Frame(2);
    }
    CharacterManager& Row() { return *engine.FindObjectOfType<CharacterManager>(); }
    CharacterViewController& Screen() { return *ViewManager::Instance->CharacterViewController(); }
    CharacterInforController& Skin(int i) { return *Row().Skins()[size_t(i)]; }
    float Z(int i) { return Skin(i).transform().Position().z; }
    void SetCoins(int coins) { ServicesManager::Instance->coinManager->SetTotalCoins(coins); }
    // A sound manager without a source counts as silent.
    bool Sounding(const SoundClip& clip) {
        const SoundManager& sound = *ServicesManager::Instance->SoundManager();
        return sound.soundSource && sound.soundSource->IsSounding(clip.audioClip);
    }
    // Runs a single frame, so the snap that a key starts is still under way on return. Callers
    // wait 0.35 s to outlast its 0.3 s.
    void Key(engine::Key key) {
        engine.input().KeyDown(key);
        Frame();
    }
    // A straight drag along x, a step every frame, released in the frame after the last step.
    void Drag(float fromX, float toX, int steps) {
        engine.input().PointerDown({fromX, 480});
        Frame();
        for (int i = 1; i <= steps; ++i) {
            engine.input().PointerMove({fromX + (toX - fromX) * float(i) / float(steps), 480});
            Frame();
        }
        engine.input().PointerUp({toX, 480});
        Frame();
    }
};

// Prices may repeat but must not fall along the list.
TEST_F(Carousel, TheShippedSkinsAreTenOrMoreWithTheFirstFreeAndPricesRising) {
    ASSERT_GE(skins.Count(), 10u);
    EXPECT_EQ(skins.Entry(0).price, 0);
    for (size_t i = 1; i < skins.Count(); ++i) EXPECT_GE(skins.Entry(i).price, skins.Entry(i - 1).price) << i;
    // A skin's name is also the preference key of its unlock flag, so names the game already uses
    // for other values have to be reserved.
    for (const char* key : {"TOTALCOINS", "VARNEL_CURRENT_CHARACTER_INDEX", "GreenHandGuide", "goNum", "TIME_DAY_9"})
        EXPECT_EQ(TakenSkinKeys().count(key), 1u) << key;
    Start();
    EXPECT_EQ(ServicesManager::Instance->characterContainer->characterInforControllers.size(), skins.Count());
}

// The out-of-range index is corrected for display and not in the store. The expected 9 is the last
// of ten skins, so this row has to follow the list when its length changes.
TEST_F(Carousel, AStoredIndexOutsideTheListCentresTheNearestEndAndStaysStored) {
    const struct { int stored; int centred; } cases[] = {{99, 9}, {-3, 0}, {4, 4}};
    for (const auto& c : cases) {
        engine::PlayerPrefs::SetInt(PrefsKey::SELECTED_CHARACTER_PPK, c.stored);
        Start();
        EXPECT_EQ(Row().CurrentCharacterIndex(), c.centred) << c.stored;
        EXPECT_EQ(Row().CurrentSkin(), &Skin(c.centred)) << c.stored;
        EXPECT_FLOAT_EQ(Z(c.centred), 0.0f) << c.stored;
        // The row is laid out around the centred skin: with skin 4 in the middle, skin 0 lies four
        // spaces before it.
        EXPECT_FLOAT_EQ(Z(0), -Row().characterSpace * float(c.centred)) << c.stored;
        EXPECT_FLOAT_EQ(Skin(c.centred).transform().LocalScale().x, Row().maxCharacterScale) << c.stored;
        EXPECT_EQ(engine::PlayerPrefs::GetInt(PrefsKey::SELECTED_CHARACTER_PPK, 0), c.stored);
    }
}

TEST_F(Carousel, TheFreeSkinIsUnlockedOnItsFirstCopyAndOnlyLockedCopiesWearBlack) {
    const std::string free = skins.Entry(0).name, priced = skins.Entry(1).name;
    // The key must be missing at first, so that the 1 found later can be put down to the set-up.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(free));
    Start();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(free, 0), 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(priced));
    // Each copy in the row has materials of its own, which is why one can be blackened without
    // touching the others.
    const auto& own = Skin(0).GetMeshRender(0)->OwnMaterials();
    for (size_t j = 0; j < own.size(); ++j) EXPECT_EQ(own[j]->color, skins.Entry(0).colors[j]) << j;
    for (const auto& m : Skin(1).GetMeshRender(0)->OwnMaterials()) EXPECT_EQ(m->color, engine::Color(0, 0, 0, 1));
    // The descriptors the round and the home preview dress from keep their colours.
    const CharacterInforController& descriptor = *ServicesManager::Instance->characterContainer->characterInforControllers[1];
    EXPECT_EQ(descriptor.GetAllMeshMaterials()[0]->color, skins.Entry(1).colors[0]);
}

// The row has not moved, so the snap has no distance to cover and is over by the time the release
// frame ends.
TEST_F(Carousel, AReleaseWithoutADragTicksAndEndsItsSnapInTheSameFrame) {
    Start();
    engine.input().PointerDown({270, 600});
    Frame();
    engine.input().PointerUp({270, 600});
    Frame();
    EXPECT_TRUE(Sounding(ServicesManager::Instance->SoundManager()->tick));
    EXPECT_FALSE(Row().IsSnaping());
    EXPECT_EQ(Row().CurrentCharacterIndex(), 0);
    EXPECT_FLOAT_EQ(Z(0), 0.0f);
}

TEST_F(Carousel, ADragMovesTheRowAndTheReleaseSnapsTheNearestSkinInAConstantTime) {
    Start();
    // 420 px to the left in 30 steps of 14 px: 0.025 units a pixel, 10.5 units, skin 2 lies nearest.
    Drag(450, 30, 30);
    EXPECT_TRUE(Row().IsSnaping());
    EXPECT_EQ(Row().CurrentCharacterIndex(), 2);
    // The snap takes 0.3 s whatever the distance. One frame of 1/60 s is an eighteenth of it, so
    // of the 1.5 units about 1.42 remain.
    EXPECT_NEAR(Z(2), 1.5f * (1 - kFrame / 0.3f), 0.01f);  // the snap's first step runs in the release frame
    EXPECT_EQ(Screen().currentCharacterInforController.Get(), &Skin(2));
    Seconds(0.3f);
    EXPECT_FALSE(Row().IsSnaping());
    EXPECT_NEAR(Z(2), 0.0f, 1e-4f);
    EXPECT_NEAR(Z(3), Row().characterSpace, 1e-4f);
    EXPECT_NEAR(Skin(2).transform().LocalScale().x, Row().maxCharacterScale, 1e-4f);
    // The skin that left the middle is back at normal size.
    EXPECT_FLOAT_EQ(Skin(1).transform().LocalScale().x, 1.0f);
    // Movements under the threshold add up instead of being lost.
    const float before = Z(2);
    engine.input().PointerDown({270, 480});
    Frame();
    for (float x : {267.0f, 264.0f}) {
        engine.input().PointerMove({x, 480});
        Frame();
    }
    EXPECT_LT(Z(2), before);
}

// The row does not wrap around: a key towards a missing neighbour starts no snap. A key pressed
// during a snap is dropped and not kept for later, so two quick presses to the right move one
// skin.
TEST_F(Carousel, ArrowKeysStepOneSkinAndStopAtTheEnds) {
    Start();
    Key(engine::Key::Left);
    EXPECT_FALSE(Row().IsSnaping());  // no skin before the first
    Key(engine::Key::Right);
    EXPECT_TRUE(Row().IsSnaping());
    EXPECT_EQ(Row().CurrentCharacterIndex(), 1);
    Key(engine::Key::Right);  // ignored mid-snap
    Seconds(0.35f);
    EXPECT_EQ(Row().CurrentCharacterIndex(), 1);
    EXPECT_NEAR(Z(1), 0.0f, 1e-4f);
    Key(engine::Key::Left);
    Seconds(0.35f);
    EXPECT_EQ(Row().CurrentCharacterIndex(), 0);
    EXPECT_NEAR(Z(0), 0.0f, 1e-4f);
}

TEST_F(Carousel, ASkinLeavingTheMiddleTurnsBackToRestThroughItsEulerAngles) {
    Start();
    // Stops the routines already running on the skin, so that nothing but the reset turns it.
    Skin(0).StopAllRoutines();
    Skin(0).transform().SetEulerAngles({0, 90, 0});
    Skin(0).ResetRotation(180);
    Seconds(0.25f);  // 16 steps of 3 degrees: the first runs when it starts
    // 90 - 16 × 3 = 42 degrees.
    EXPECT_NEAR(Skin(0).transform().EulerAngles().y, 42.0f, 0.01f);
    // Fourteen more steps use up the 42 degrees and the wait covers more than that, so this also
    // shows that the turn stops at 0 and does not run past it.
    Seconds(0.3f);
    EXPECT_NEAR(Skin(0).transform().EulerAngles().y, 0.0f, 1e-3f);
    Seconds(0.5f);
    EXPECT_NEAR(Skin(0).transform().EulerAngles().y, 0.0f, 1e-3f);  // the spin stopped with it
}

// The last row leaves the wallet at exactly the price, and the purchase after the loop relies on
// that: it empties the wallet to 0.
TEST_F(Carousel, UnlockIsGreyedUntilTheWalletSufficesAndTakesThePrice) {
    const int price = skins.Entry(1).price;
    const struct { int coins; bool interactable; } cases[] = {{price - 1, false}, {price, true}};
    for (const auto& c : cases) {
        Start();
        // The wallet is filled before the skin is centred, so that the button is judged against
        // this amount.
        SetCoins(c.coins);
        Key(engine::Key::Right);
        EXPECT_TRUE(Screen().unlockBtn->gameObject().ActiveSelf()) << c.coins;
        EXPECT_FALSE(Screen().selectBtn->gameObject().ActiveSelf()) << c.coins;
        EXPECT_EQ(Screen().characterPriceTxt->GetText(), std::to_string(price)) << c.coins;
        EXPECT_EQ(Screen().unlockBtn->interactable, c.interactable) << c.coins;
    }
    Seconds(0.35f);
    Screen().UnlockBtn();
    EXPECT_EQ(ServicesManager::Instance->coinManager->TotalCoins(), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(skins.Entry(1).name, 0), 1);
    EXPECT_TRUE(Sounding(ServicesManager::Instance->SoundManager()->unlock));
    // The black of the locked copy gives way to the skin's own colour without reloading the scene.
    EXPECT_EQ(Skin(1).GetMeshRender(0)->OwnMaterials()[0]->color, skins.Entry(1).colors[0]);
    EXPECT_FALSE(Screen().unlockBtn->gameObject().ActiveSelf());
    EXPECT_TRUE(Screen().selectBtn->gameObject().ActiveSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PrefsKey::SELECTED_CHARACTER_PPK, 0), 0);  // unlocking does not select
}

TEST_F(Carousel, SelectStoresTheIndexAndFlushesItBeforeTheSceneChange) {
    std::vector<std::string> log;
    auto store = std::make_unique<RecordingStore>();
    store->log = &log;
    // The store is replaced before the scene loads, so that the whole scene works on the recorded
    // one.
    engine::PlayerPrefs::Use(std::move(store));
    // Skin 3 has to be unlocked already, since a locked skin offers the unlock button in place of
    // select.
    engine::PlayerPrefs::SetInt(skins.Entry(3).name, 1);
    Start();
    Key(engine::Key::Right);
    // Each snap is waited out, because a key pressed during one is ignored and the row would stop
    // short of skin 3.
    Seconds(0.35f);
    Key(engine::Key::Right);
    Seconds(0.35f);
    Key(engine::Key::Right);
    Seconds(0.35f);
    ASSERT_TRUE(Screen().selectBtn->gameObject().ActiveSelf());
    // Drops what the set-up wrote, so that the comparison covers the selection alone.
    log.clear();
    Screen().SelectBtn();
    ASSERT_TRUE(FramesUntil([&] { return engine.ActiveSceneName() == "Loading"; }, 120));
    // The whole list is compared, so a missing flush, a swapped order or a further whole-number
    // write up to the arrival in the next scene fails the test.
    EXPECT_EQ(log, (std::vector<std::string>{"Character: VARNEL_CURRENT_CHARACTER_INDEX=3", "Character: flush"}));
}

// Skins named with the digits of another's index: only the one at the stored index wears the badge.
TEST_F(Carousel, TheBadgeFollowsTheSequenceNumberNotTheDigitsOfTheName) {
    Start();
    auto& o = engine::GameObject::Create("Skins", nullptr, false);
    // Two bare controllers stand in for skins, so the numbers 1 and 11 do not depend on how many
    // skins the list holds.
    auto& one = o.AddComponent<CharacterInforController>();
    auto& eleven = o.AddComponent<CharacterInforController>();
    one.characterName = "CAR_1";
    one.SetSequenceNumber(1);
    eleven.characterName = "CAR_11";
    eleven.SetSequenceNumber(11);
    // Both are unlocked, which leaves the choice between the badge and the select button.
    for (const char* name : {"CAR_1", "CAR_11"}) engine::PlayerPrefs::SetInt(name, 1);
    engine::PlayerPrefs::SetInt(PrefsKey::SELECTED_CHARACTER_PPK, 1);
    // CAR_11 also ends in the stored digit 1, so a check on the name would give it the badge.
    // Sequence number 11 differs from the stored 1, and it gets the select button.
    const struct { CharacterInforController* skin; bool badge; } cases[] = {{&eleven, false}, {&one, true}};
    for (const auto& c : cases) {
        Screen().UpdateUI(*c.skin);
        EXPECT_EQ(Screen().hadSelectBtn->ActiveSelf(), c.badge) << c.skin->characterName;
        EXPECT_EQ(Screen().selectBtn->gameObject().ActiveSelf(), !c.badge) << c.skin->characterName;
        EXPECT_FALSE(Screen().unlockBtn->gameObject().ActiveSelf()) << c.skin->characterName;
    }
}

}  // namespace
}  // namespace Varnel::test
