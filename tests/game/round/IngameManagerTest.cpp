/*
 * Covers the round from choosing a level to finishing or losing it. The first tests call
 * IngameManager's static functions on small tables: pick a configuration, draw a slot order, build
 * pillar records, pick a size. The others play whole rounds through RoundFixture, which loads a
 * level table, advances frames and makes the character fall or play. Saved level, game state,
 * road, hooks and music are then checked together, since one state change drives them all.
 */
#include "tests/game/round/RoundFixture.h"

#include "engine/audio/AudioSource.h"
#include "game/autoplay/Autoplay.h"
#include "game/round/ScreenHooks.h"
#include "game/round/CenterPillarController.h"
#include "game/round/FinishedPillarController.h"
#include "engine/render/ParticleSystem.h"
#include "game/round/PillarController.h"
#include "game/round/PoolManager.h"
#include "game/round/ScreenHooks.h"
#include "game/screens/IngameViewController.h"
#include "game/screens/PlayingViewController.h"
#include "game/screens/ViewManager.h"
#include "game/services/PrefsKey.h"
#include "game/services/SoundManager.h"

#include <set>
#include <sstream>

namespace Varnel::test {
namespace {

// Only the level bounds matter for selection, so the other fields keep their defaults.
LevelConfig Range(int min, int max) {
    LevelConfig c;
    c.minLevel = min;
    c.maxLevel = max;
    return c;
}

TEST(LevelSelection, FirstCoveringConfigurationWins) {
    const std::vector<LevelConfig> table{Range(1, 10), Range(10, 20), Range(5, 30)};
    // The lower bound counts and the upper does not: 10 leaves the first range for the second, 20
    // falls to the third and 30 has none. Level 9 fits the first and third, and the earlier entry
    // wins.
    const struct { int level; int expected; } cases[] = {{0, -1}, {1, 0}, {9, 0}, {10, 1}, {19, 1}, {20, 2}, {29, 2}, {30, -1}};
    for (const auto& c : cases) {
        const LevelConfig* found = IngameManager::FindLevelConfig(table, c.level);
        // The result points into the table, so subtracting its start gives the index; it is valid
        // only while the table is.
        EXPECT_EQ(found ? int(found - table.data()) : -1, c.expected) << "level " << c.level;
    }
}

TEST(SlotOrder, StartsForwardAndKeepsTheAuthoredDistanceRanges) {
    LevelConfig config;
    // Distances belong to the position in the level and directions to the drawn order. With order
    // 1, 0 the first pillar goes FORWARD but takes slot 0's range of 10 to 12, and the second goes
    // RIGHT at 20.
    config.listPillarConfig = {{PillarDirection::RIGHT, 10, 12}, {PillarDirection::FORWARD, 20, 21}};
    std::set<float> firstDistances;
    // The order must hold for every seed, and 100 seeds are enough for both distances of the first
    // range to turn up.
    for (uint64_t seed = 1; seed <= 100; ++seed) {
        engine::Random::Seed(seed);
        const auto order = IngameManager::DrawSlotOrder(config);
        ASSERT_EQ(order, (std::vector<int>{1, 0}));
        const auto records = IngameManager::BuildCreationData(config, order);
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].PillarDirection(), PillarDirection::FORWARD);
        EXPECT_EQ(records[1].PillarDirection(), PillarDirection::RIGHT);
        EXPECT_EQ(records[1].PillarDistance(), 20.0f);
        firstDistances.insert(records[0].PillarDistance());
    }
    // 12 is missing because the upper bound is excluded.
    EXPECT_EQ(firstDistances, (std::set<float>{10.0f, 11.0f}));
}

TEST(SlotOrder, IsAPermutationAndEmptyForNoSlots) {
    LevelConfig config;
    EXPECT_TRUE(IngameManager::DrawSlotOrder(config).empty());
    // Even indexes are FORWARD and odd ones RIGHT, so half of the slots may not come first.
    for (int i = 0; i < 6; ++i) config.listPillarConfig.push_back({i % 2 ? PillarDirection::RIGHT : PillarDirection::FORWARD, 10, 15});
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        engine::Random::Seed(seed);
        auto order = IngameManager::DrawSlotOrder(config);
        EXPECT_EQ(config.listPillarConfig[size_t(order.front())].pillarDirection, PillarDirection::FORWARD);
        // Sorting loses the drawn order, so the first slot is checked before it; a sorted 0 to 5
        // proves that no slot was lost or repeated.
        std::sort(order.begin(), order.end());
        EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    }
}

TEST(SlotOrder, ConfigurationWithoutForwardSlotDoesNotStall) {
    LevelConfig config;
    config.listPillarConfig = {{PillarDirection::RIGHT, 10, 12}};
    // The first slot must be FORWARD and none is, so the draw gives up with an empty order instead
    // of searching on.
    EXPECT_TRUE(IngameManager::DrawSlotOrder(config).empty());
}

TEST(DistanceDraw, UpperBoundIsExclusiveAndEqualBoundsAreExact) {
    LevelConfig config;
    // The first range can give 10 to 14; the second has equal bounds and must give 12 instead of
    // an empty range.
    config.listPillarConfig = {{PillarDirection::FORWARD, 10, 15}, {PillarDirection::FORWARD, 12, 12}};
    std::set<float> seen;
    for (int i = 0; i < 500; ++i) {
        const auto records = IngameManager::BuildCreationData(config, {0, 1});
        seen.insert(records[0].PillarDistance());
        EXPECT_EQ(records[1].PillarDistance(), 12.0f);
    }
    EXPECT_EQ(seen, (std::set<float>{10, 11, 12, 13, 14}));
}

// At r 0 the distances are 0.2, 0.5 and 0.8, so BIG wins; at 0.51 they are 0.31, 0.01 and 0.29, so
// SMALL does. The weights therefore do not act as probabilities.
TEST(SizeDraw, TakesTheWeightFarthestFromTheDrawnPoint) {
    const std::vector<Varnel::PillarSizeTypeFrequency> weights{
        {PillarSizeType::SMALL, 0.2f}, {PillarSizeType::NORMAL, 0.5f}, {PillarSizeType::BIG, 0.8f}};
    const struct { float r; PillarSizeType expected; } cases[] = {
        {0.0f, PillarSizeType::BIG}, {0.49f, PillarSizeType::BIG}, {0.5f, PillarSizeType::BIG},
        {0.51f, PillarSizeType::SMALL}, {1.5f, PillarSizeType::SMALL}};
    for (const auto& c : cases) EXPECT_EQ(IngameManager::PickPillarSizeType(weights, c.r), c.expected) << "r " << c.r;
    // A single entry is taken even at distance 0, and an empty list gives SMALL.
    EXPECT_EQ(IngameManager::PickPillarSizeType({{PillarSizeType::HUGE, 0.3f}}, 0.3f), PillarSizeType::HUGE);
    EXPECT_EQ(IngameManager::PickPillarSizeType({}, 0.0f), PillarSizeType::SMALL);
}

class RoundStart : public RoundFixture {};

TEST_F(RoundStart, LevelSelectionAndTheSavedLevel) {
    const struct {
        int saved;  // 0: absent
        int testing;
        bool covered;
        int level, savedAfterCompletion;
    } cases[] = {
        {0, 0, true, 1, 1},   // first launch writes 1 and plays it
        {3, 7, true, 7, 3},   // testingLevel plays its level; completing it leaves the saved level
        {3, 0, false, 3, 4},  // no configuration: the level completes at once
        {3, 7, false, 7, 3},
    };
    for (const auto& c : cases) {
        // Starts each case with an empty store, so a level saved by the case before cannot leak
        // in.
        engine::PlayerPrefs::DeleteAll();
        if (c.saved) engine::PlayerPrefs::SetInt(PrefsKey::SAVED_LEVEL_PPK, c.saved);
        LoadRound(Table({Config(1, Slots({"FORWARD", "FORWARD"}))}, c.testing));
        // The list is emptied after loading but before the first frame, which is when the round
        // looks for its level.
        if (!c.covered) Round().listLevelConfig.clear();
        Frame();
        EXPECT_EQ(Round().CurrentLevel(), c.level);
        EXPECT_EQ(Round().IngameState(), c.covered ? IngameState::Ingame_Playing : IngameState::Ingame_CompletedLevel);
        EXPECT_EQ(Round().TotalPillars(), c.covered ? 2 : 0);
        // Covered cases are still being played here, so their saved level is unchanged or the
        // initial 1. Only the uncovered ones have completed, and of those only the saved level
        // itself moves on, from 3 to 4.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(PrefsKey::SAVED_LEVEL_PPK), c.savedAfterCompletion);
    }
}

TEST_F(RoundStart, LevelTenUsesTheSecondRange) {
    engine::PlayerPrefs::SetInt(PrefsKey::SAVED_LEVEL_PPK, 10);
    // Level 10 ends the first range and begins the second; three pillars instead of one show which
    // was used.
    StartRound(Table({Config(1, Slots({"FORWARD"}), 10), Config(10, Slots({"FORWARD", "RIGHT", "FORWARD"}))}));
    EXPECT_EQ(Round().TotalPillars(), 3);
    EXPECT_EQ(Round().CurrentLevelConfig(), &Round().listLevelConfig[1]);
}

TEST_F(RoundStart, AnnouncesPlayingOnceAndTheCharacterLives) {
    std::vector<IngameState> heard;
    // Added before the round starts so that no announcement is missed.
    const auto id = IngameManager::GameStateChanged.Add([&](IngameState s) { heard.push_back(s); });
    StartRound(Table({Config(1, Slots({"FORWARD", "FORWARD"}))}));
    // The listener writes to a local list, so it must be gone before the test returns.
    IngameManager::GameStateChanged.Remove(id);
    EXPECT_EQ(heard, (std::vector<IngameState>{IngameState::Ingame_Playing}));
    EXPECT_EQ(Player().PlayerState(), Varnel::PlayerState::Player_Living);
    ASSERT_TRUE(Varnel::ViewManager::Instance);
    EXPECT_TRUE(Varnel::ViewManager::Instance->IngameViewController()->gameObject().ActiveSelf());
}

TEST_F(RoundStart, RaisesTheNextPillarAndStandsARoadOnTheCorner) {
    // Equal bounds fix the distance at 12, which makes the positions below exact.
    StartRound(Table({Config(1, Slots({"FORWARD", "RIGHT"}, 12, 12))}));
    Varnel::PillarController* first = Varnel::PoolManager::Instance->Pillars().front().Get();
    Varnel::PillarController* next = Round().GetNewestPillarControl();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->transform().Position().z, 12.0f);
    EXPECT_LT(next->transform().Position().y, -19.0f);  // one frame into its 0.4 s rise from -20
    EXPECT_EQ(first->transform().Position(), glm::vec3(0));
    EXPECT_EQ(first->PillarSizeType(), PillarSizeType::NORMAL);
    // The centre square is a child of the pillar, so it rises with it.
    EXPECT_EQ(Round().GetNewestCenterPillarControl()->transform().Parent(), &next->transform());
    EXPECT_EQ(Road().transform().Position(), first->GetForwardCornerPosition());
    Seconds(0.43f);
    EXPECT_EQ(next->transform().Position(), glm::vec3(0, 0, 12));
    // The pillar has arrived, but the road accepts touches only a moment later; a press before
    // that must not grow it.
    EXPECT_FALSE(Road().TouchEnabled());
    Seconds(0.04f);
    EXPECT_TRUE(Road().TouchEnabled());
}

TEST_F(RoundStart, TheFinishPillarsCentreSquareIsMedium) {
    // With a single slot, the first pillar raised is already the finish.
    StartRound(Table({Config(1, Slots({"FORWARD"}))}));
    EXPECT_EQ(Round().GetNewestCenterPillarControl()->CenterPillarSizeType(), Varnel::CenterPillarSizeType::MEDIUM);
    EXPECT_EQ(Round().GetNewestPillarControl()->PillarSizeType(), PillarSizeType::MEDIUM);
}

TEST(RoundColours, TheScreensColourReplacesEveryLevelsBackground) {
    const engine::Color32 chosen{10, 120, 200, 255};
    ScreenHooks::getColor = [&] { return chosen; };
    LevelConfig level = FixedLevel({PillarDirection::FORWARD});
    level.backgroundColor = engine::Color(1, 0, 0, 1);
    RoundScene scene(level);
    // Cleared before the first frame, so the colour must have been read while the scene was built.
    ScreenHooks::getColor = nullptr;
    // The material is put in before the first frame, in which the round tints it; the level's own
    // red must not appear.
    scene.round->backgroundMaterial = std::make_shared<engine::Material>();
    scene.Frame();
    EXPECT_EQ(scene.round->listLevelConfig[0].BackgroundColor(), chosen.ToColor());
    EXPECT_EQ(scene.round->backgroundMaterial->GetColor("_TintColor"), chosen.ToColor());
}

class RoundFall : public RoundFixture {};

TEST_F(RoundFall, WithoutARewardedVideoTheRoundIsOver) {
    StartRound(Table({Config(1, Slots({"FORWARD", "FORWARD"}))}));
    // With no video to offer, the fall skips the revive state and ends the round directly.
    SetRewardedReady(false);
    FallAtThisGap();
    EXPECT_EQ(Round().IngameState(), IngameState::Ingame_GameOver);
}

TEST_F(RoundFall, ReviveRestoresTheCharacterAndAFreshRoadThenTheNextFallEndsTheRound) {
    StartRound(Table({Config(1, Slots({"FORWARD", "FORWARD"}))}));
    SetRewardedReady(true);
    FallAtThisGap();
    ASSERT_EQ(Round().IngameState(), IngameState::Ingame_Revive);
    Varnel::RoadPathController& road = Road();
    // These are the angles the character must have again after the revive.
    const glm::vec3 fellWith = Player().SavedAngles();

    Round().SetContinueGame();
    EXPECT_EQ(Round().IngameState(), IngameState::Ingame_Playing);
    EXPECT_TRUE(Round().IsRevived());
    EXPECT_EQ(Player().transform().Position(), glm::vec3(0));  // fell at the first gap, before any arrival
    EXPECT_EQ(Player().transform().LocalEulerAngles(), fellWith);
    // The same road object is reset and reused: scale zero, and closed to touches until a short
    // delay of at most 0.12 s has passed.
    EXPECT_EQ(&Road(), &road);
    EXPECT_EQ(road.transform().LocalScale(), glm::vec3(0));
    EXPECT_FALSE(road.TouchEnabled());
    Seconds(0.12f);
    EXPECT_TRUE(road.TouchEnabled());

    // A video is still ready here, so it is the revive already used that ends the round.
    FallAtThisGap();
    EXPECT_EQ(Round().IngameState(), IngameState::Ingame_GameOver);
}

TEST_F(RoundFall, AVideoRewardArrivingOutsideTheReviveStateChangesNothing) {
    StartRound(Table({Config(1, Slots({"FORWARD", "FORWARD"}))}));
    SetRewardedReady(false);
    FallAtThisGap();
    ASSERT_EQ(Round().IngameState(), IngameState::Ingame_GameOver);
    // Only the revive state accepts a continue; here it is logged and leaves the state and the
    // revived mark alone.
    Round().SetContinueGame();  // late report after the round has ended
    EXPECT_EQ(Round().IngameState(), IngameState::Ingame_GameOver);
    EXPECT_FALSE(Round().IsRevived());
    EXPECT_TRUE(log.Contains("continue ignored: the round is in Ingame_GameOver"));
}

TEST_F(RoundFall, TheRevivedRoadStaysAtItsSavedPoseWhileItsSwingDownWouldStillRun) {
    StartRound(Table({Config(1, Slots({"FORWARD", "FORWARD"}))}));
    SetRewardedReady(true);
    ReadyToPlay();
    Varnel::RoadPathController& road = Road();
    // The pose is noted before the road grows, as this is what the revive has to restore.
    const glm::vec3 pos = road.transform().Position();
    const glm::vec3 angles = road.transform().LocalEulerAngles();
    Hold(40);
    ASSERT_TRUE(FramesUntil([&] { return Round().IngameState() == IngameState::Ingame_Revive; }, 2000));
    ASSERT_NE(road.transform().LocalEulerAngles(), angles);  // it swung down

    Round().SetContinueGame();
    // The first call has put the round back to playing, so the second one finds the wrong state.
    Round().SetContinueGame();  // a duplicated report is ignored
    EXPECT_TRUE(log.Contains("continue ignored: the round is in Ingame_Playing"));
    // The first pass checks the restored pose at once, the second a second later, when a swing
    // still running would have moved the road.
    for (int second = 0; second < 2; ++second) {
        EXPECT_EQ(road.transform().Position(), pos);
        EXPECT_EQ(road.transform().LocalEulerAngles(), angles);
        EXPECT_EQ(road.transform().LocalScale(), glm::vec3(0));
        Seconds(1.0f);
    }
}

class RoundPlay : public RoundFixture {};

TEST_F(RoundPlay, PerfectPlayFillsTheProgressAndAdvancesTheSavedLevel) {
    StartRound(Table({Config(1, Slots({"FORWARD", "RIGHT", "FORWARD"}))}));
    std::ostringstream lines;
    Varnel::Autoplayer autoplay(engine, {1, Varnel::Accuracy::Perfect}, lines);
    std::vector<float> progress;
    // The test's function records the progress and passes it on, so the playing screen still gets
    // its updates.
    const auto toHud = Varnel::ScreenHooks::updateLevelProgress;
    Varnel::ScreenHooks::updateLevelProgress = [&](float p, float fillingTime) {
        progress.push_back(p);
        toHud(p, fillingTime);
    };
    const bool done = FramesUntil([&] { return Round().IngameState() == IngameState::Ingame_CompletedLevel; });
    // Put back before the assertion, which leaves the test on failure while the wrapper still
    // refers to local variables.
    Varnel::ScreenHooks::updateLevelProgress = toHud;
    ASSERT_TRUE(done);
    // Three pillars to reach give steps of a third, and the finish gives exactly 1.
    EXPECT_EQ(progress, (std::vector<float>{1.0f / 3, 2.0f / 3, 1.0f}));
    EXPECT_EQ(Round().IngameState(), IngameState::Ingame_CompletedLevel);
    EXPECT_TRUE(heard.count("passedLevel"));
    EXPECT_FALSE(Varnel::ServicesManager::Instance->SoundManager()->musicSource->IsPlaying());
    // The celebration plays on the finish pillar.
    const Varnel::PillarController& finish = *Round().GetNewestPillarControl();
    EXPECT_TRUE(finish.gameObject().GetComponent<Varnel::FinishedPillarController>());
    ASSERT_TRUE(Round().completeLevelEffectsTrans);
    EXPECT_TRUE(Round().completeLevelEffectsTrans->ActiveSelf());
    // The effects are moved to the finish pillar, wherever the drawn distances have put it.
    EXPECT_EQ(Round().completeLevelEffectsTrans->transform().Position(), finish.transform().Position());
    ASSERT_FALSE(Round().completeLevelEffects.empty());
    for (const auto& effect : Round().completeLevelEffects) EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PrefsKey::SAVED_LEVEL_PPK), 2);
    // Completing a level does not by itself write a coin total, even though the report below
    // counts coins.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("TOTALCOINS"));
    // The autoplayer writes one JSON object per line; only the first line is parsed.
    const json line = json::parse(lines.str().substr(0, lines.str().find('\n')));
    EXPECT_EQ(line["result"], "completed");
    EXPECT_EQ(line["perfects"], 3);
    EXPECT_EQ(line["pillars"], 3);
    EXPECT_GT(line["coins"].get<int>(), 0);
    EXPECT_TRUE(log.Contains("screenshot skipped: no frame has been drawn"));
}

class RoundMusic : public RoundFixture {};

TEST_F(RoundMusic, EachSurfacePlaysItsOwnTrackHalfASecondIn) {
    for (int surface = 0; surface < 6; ++surface) {
        // The surface is static and is set before the round starts, so that the new round picks
        // its track from it.
        IngameManager::SetPillarSurfaceType(Varnel::PillarSurfaceType(surface));
        StartRound(Table({Config(1, Slots({"FORWARD", "FORWARD"}))}));
        Varnel::SoundManager& sound = *Varnel::ServicesManager::Instance->SoundManager();
        const engine::AudioClipPtr track = sound.BackgroundClip(surface)->audioClip;
        // The track changes between 0.4 s and 0.6 s after the start, so both sides of the half
        // second are checked.
        Seconds(0.4f);
        EXPECT_NE(sound.musicSource->clip, track) << surface;
        Seconds(0.2f);
        EXPECT_TRUE(sound.musicSource->IsPlaying()) << surface;
        EXPECT_EQ(sound.musicSource->clip, track) << surface;
        // Without this, a missing clip on both sides would count as a match.
        ASSERT_TRUE(track);
    }
}

TEST_F(RoundMusic, ReviveOfferPausesItContinuingResumesItGameOverStopsIt) {
    StartRound(Table({Config(1, Slots({"FORWARD", "FORWARD"}))}));
    SetRewardedReady(true);
    engine::AudioSource& music = *Varnel::ServicesManager::Instance->SoundManager()->musicSource;
    FallAtThisGap();
    ASSERT_EQ(Round().IngameState(), IngameState::Ingame_Revive);
    // The pause does not have to be immediate, so the test waits 0.6 s before looking, and again
    // after continuing.
    Seconds(0.6f);
    EXPECT_TRUE(music.IsPaused());
    Round().SetContinueGame();
    Seconds(0.6f);
    EXPECT_TRUE(music.IsPlaying());
    // No frame runs after this call: the music has to stop within it.
    Round().GameOver();
    EXPECT_FALSE(music.IsPlaying());
}

TEST_F(RoundMusic, MusicOffPlaysNothing) {
    // Set before the round starts; the second that follows reaches past the moment when a track
    // would have begun.
    engine::PlayerPrefs::SetInt(PrefsKey::MUSIC_PPK, 0);
    StartRound(Table({Config(1, Slots({"FORWARD", "FORWARD"}))}));
    Seconds(1.0f);
    EXPECT_FALSE(Varnel::ServicesManager::Instance->SoundManager()->musicSource->IsPlaying());
}

}  // namespace
}  // namespace Varnel::test
