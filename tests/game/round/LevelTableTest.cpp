/*
 * Feeds level tables to the loader and checks the settings it yields or the message it refuses
 * with. Most refusals start from a valid table with one thing changed, so a message can be tied to
 * one rule. Other tests hold the drawn sizes against the pillar templates and the shipped table's
 * longest gap against the clean-up volume's reach. The scene test at the end checks that a refused
 * table keeps a round from starting.
 */
#include "content/round/ModelBuilder.h"
#include "tests/game/round/RoundFixture.h"

#include "game/round/LevelTable.h"

namespace Varnel::test {
namespace {

// Folds the loader's result into one string: empty for an accepted table, otherwise the error. The
// settings are dropped here, so tests that need them call the loader themselves.
std::string Load(const std::string& text, const std::vector<PillarTypeData>& templates = PillarTemplates()) {
    Varnel::RoundSettings settings;
    std::string error;
    return LoadRoundSettings(text, "levels.json", templates, settings, error) ? "" : error;
}

TEST(LevelTable, ReadsEveryFieldWithItsDefaults) {
    json configs = {Config(1, Slots({"RIGHT", "FORWARD"}, 10, 14)), Config(10, Slots({"FORWARD"}))};
    // Without its bounds the first entry reads as levels 0 to 10, which still joins the second
    // entry's minLevel of 10 without a gap, so the table stays acceptable.
    configs[0].erase("minLevel");
    configs[0].erase("maxLevel");
    configs[0]["maxCoinsOnOneRoad"] = 7;
    configs[0]["backgroundColor"] = {0, 0.5, 1, 1};
    // Config writes speeds of its own (a message further down shows a maximum of 60), so both keys
    // must go before the defaults 70 and 120 can appear.
    configs[1].erase("minRoadPathScalingSpeed");
    configs[1].erase("maxRoadPathScalingSpeed");
    Varnel::RoundSettings settings;
    std::string error;
    ASSERT_TRUE(LoadRoundSettings(Table(configs, 3), "levels.json", PillarTemplates(), settings, error)) << error;
    EXPECT_EQ(settings.testingLevel, 3);
    EXPECT_EQ(settings.platformMovingUpSpeed, 50.0f);
    ASSERT_EQ(settings.listLevelConfig.size(), 2u);
    const Varnel::LevelConfig& first = settings.listLevelConfig[0];
    EXPECT_EQ(first.MinLevel(), 0);
    EXPECT_EQ(first.MaxLevel(), 10);
    EXPECT_EQ(first.BackgroundColor(), (engine::Color{0, 0.5f, 1, 1}));
    EXPECT_EQ(first.MaxCoinsOnOneRoad(), 7);
    EXPECT_EQ(first.ListPillarConfig()[0].PillarDirection(), Varnel::PillarDirection::RIGHT);
    EXPECT_EQ(first.ListPillarConfig()[0].MaxPillarDistance(), 14);
    EXPECT_EQ(first.ListPillarSizeTypeFrequency()[0].PillarSizeType(), PillarSizeType::HUGE);
    const Varnel::LevelConfig& last = settings.listLevelConfig[1];
    // An entry built by Config without a third argument is open-ended. That differs from an entry
    // whose maxLevel key is erased, which gets 10 like the first one.
    EXPECT_EQ(last.MaxLevel(), Varnel::kOpenEndedLevel);
    EXPECT_EQ(last.MinRoadPathScalingSpeed(), 70.0f);
    EXPECT_EQ(last.MaxRoadPathScaleSpeed(), 120.0f);
    EXPECT_EQ(last.MaxCoinsOnOneRoad(), 4);
}

TEST(LevelTable, RefusesAFileThatBreaksARuleNamingEntryFieldAndRule) {
    // Starts from two entries that meet at level 10, one for 1 to 10 and one from 10 up, and
    // overwrites a single field of one entry.
    const auto configWith = [](const char* key, json value, int index = 0) {
        json configs = {Config(1, Slots({"FORWARD", "RIGHT"}), 10), Config(10, Slots({"FORWARD"}))};
        configs[size_t(index)][key] = std::move(value);
        return Table(configs);
    };
    // Changes the second slot and leaves the first as FORWARD, so the rule that asks for a FORWARD
    // slot stays met and cannot hide the message under test.
    const auto slotWith = [](const char* key, json value) {
        json slots = Slots({"FORWARD", "RIGHT"});
        slots[1][key] = std::move(value);
        return Table({Config(1, slots)});
    };
    json noMaxLevel = Config(1, Slots({"FORWARD"}));  // a missing maxLevel is 10, not open-ended
    noMaxLevel.erase("maxLevel");
    // maxLevel is exclusive: an entry for 1 to 10 followed by one from 12 leaves levels 10 and 11
    // uncovered, and a maxLevel equal to minLevel covers nothing and is refused. Passing a field's
    // own range is not enough either: a distance of 30 lies within 10-30, yet the gap must be
    // strictly shorter than the clean-up volume's reach of 30.
    const struct { std::string text; std::string message; } cases[] = {
        {Table({Config(1, Slots({"RIGHT", "RIGHT"}))}),
         "levels.json: listLevelConfig[0]: listPillarConfig: needs at least one FORWARD slot"},
        {slotWith("minPillarDistance", 16),
         "levels.json: listLevelConfig[0].listPillarConfig[1]: minPillarDistance: 16 is greater than maxPillarDistance 12"},
        {slotWith("pillarDirection", "LEFT"),
         "levels.json: listLevelConfig[0].listPillarConfig[1]: pillarDirection: unknown name \"LEFT\" (one of FORWARD, RIGHT)"},
        {slotWith("maxPillarDistance", 31), "listPillarConfig[1]: maxPillarDistance: 31 is outside 10-30"},
        {configWith("listPillarSizeTypeFrequency", json::array({{{"pillarSizeType", "TINY"}}})),
         "levels.json: listLevelConfig[0].listPillarSizeTypeFrequency[0]: pillarSizeType: unknown name \"TINY\""},
        {Table({Config(1, Slots({"FORWARD"}), 10), Config(12, Slots({"FORWARD"}))}),
         "levels.json: listLevelConfig[1] (levels 12 up): minLevel: levels 10-11 are covered by no configuration"},
        {Table({Config(2, Slots({"FORWARD"}))}), "minLevel: level 1 is covered by no configuration"},
        {Table({Config(1, Slots({"FORWARD"}), 10)}),
         "levels.json: listLevelConfig: maxLevel: levels from 10 up are covered by no configuration"},
        {Table(json::array()), "levels.json: listLevelConfig: is empty"},
        {configWith("maxLevel", 0), "listLevelConfig[0]: maxLevel: 0 is outside 1-"},
        {configWith("maxLevel", 1), "listLevelConfig[0]: maxLevel: 1 must be greater than minLevel 1"},
        {configWith("minLevel", -1), "listLevelConfig[0]: minLevel: -1 is outside 0-"},
        {Table({noMaxLevel}), "levels.json: listLevelConfig: maxLevel: levels from 10 up are covered by no configuration"},
        {configWith("backgroundColor", {0, 0, 1.2, 1}), "listLevelConfig[0]: backgroundColor: must be four numbers r, g, b, a in 0-1"},
        {configWith("backgroundColor", {-0.1, 0, 1, 1}), "listLevelConfig[0]: backgroundColor: must be four numbers r, g, b, a in 0-1"},
        {Table({Config(1, Slots({"FORWARD", "FORWARD"}, 20, 30)), Config(1, Slots({"FORWARD"}, 30, 30))}),
         "levels.json: listLevelConfig[1] (levels 1 up).listPillarConfig[0]: maxPillarDistance: a gap of 30 is not "
         "shorter than the clean-up volume's reach 30"},
        {configWith("maxCoinsOnOneRoad", 0), "listLevelConfig[0]: maxCoinsOnOneRoad: 0 is outside 1-20"},
        {configWith("minRoadPathScalingSpeed", 200), "minRoadPathScalingSpeed: 200 is greater than maxRoadPathScalingSpeed 60"},
        {"{\"listLevelConfig\": [", "levels.json: not valid JSON"},
    };
    for (const auto& c : cases) {
        const std::string error = Load(c.text);
        // Matching a part lets rows leave out the file name or stop inside a range, as in "0 is
        // outside 1-", where the upper end is not spelled out.
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error << "\nwanted: " << c.message;
    }
}

TEST(LevelTable, RefusesASizeThatSomeStyleHasNoTemplateFor) {
    const std::string table = Table({Config(1, Slots({"FORWARD"}))});  // draws HUGE only
    // The second argument lists the sizes the style goes without. A missing SMALL does no harm
    // here because the table never draws it, while a missing HUGE is refused.
    EXPECT_EQ(Load(table, PillarTemplates(PillarSurfaceType::ICE, {PillarSizeType::SMALL})), "");
    EXPECT_EQ(Load(table, PillarTemplates(PillarSurfaceType::ICE, {PillarSizeType::HUGE})),
              "levels.json: listLevelConfig[0] (levels 1 up): listPillarSizeTypeFrequency[0].pillarSizeType: HUGE "
              "has no pillar template in style ICE");
    // With the weight list gone, SMALL is the size drawn, so a style that lacks SMALL is refused
    // although the table names no size.
    json noWeights = Config(1, Slots({"FORWARD"}));
    noWeights.erase("listPillarSizeTypeFrequency");
    EXPECT_NE(Load(Table({noWeights}), PillarTemplates(PillarSurfaceType::ROCK, {PillarSizeType::SMALL})).find("SMALL (drawn without weights) has no pillar template in style ROCK"),
              std::string::npos);
    // The table draws no MEDIUM, yet its absence from SAND is refused. This message names the
    // pillar templates instead of a table entry, because the fault lies in the templates and no
    // change to the table would cure it.
    EXPECT_NE(Load(table, PillarTemplates(PillarSurfaceType::SAND, {PillarSizeType::MEDIUM})).find("pillar templates: SAND: pillarControls: has no MEDIUM template"),
              std::string::npos);
}

TEST(LevelTable, TheCleanUpVolumeReachesPastTheShippedTablesLongestGap) {
    Varnel::RoundSettings settings;
    std::string error;
    ASSERT_TRUE(LoadRoundSettings(Varnel::BuiltInLevelTable(), Varnel::kLevelTableFile, PillarTemplates(), settings, error)) << error;
    EXPECT_EQ(Varnel::LongestDistance(settings.listLevelConfig), 29);
    // The loader refuses a gap that is not shorter than the reach, so whoever lengthens the
    // shipped table's longest gap of 29 has to keep the reach above it.
    EXPECT_GT(Varnel::BuiltInCleanUpReach(), 29.0f);
    // Compared exactly: the volume in the built-in look and the function must report the same
    // number, or the gap check and the scene would work with different reaches.
    EXPECT_EQ(Varnel::TemplateFactory::BuiltIn().Models().Look().cleanUpVolume.Reach(), Varnel::BuiltInCleanUpReach());
}

// Adds nothing to RoundFixture; it gives the scene test a suite name of its own.
class LevelTableScene : public RoundFixture {};

TEST_F(LevelTableScene, TheShippedTableIsAcceptedAndARefusedOneStartsNoRound) {
    EXPECT_TRUE(Varnel::BuildIngameScene(Varnel::BuiltInLevelTable(), Varnel::kLevelTableFile));
    // The table's one slot is RIGHT, which breaks the FORWARD rule. The ten frames that follow
    // give a round the chance to appear, so the missing instance is not just a matter of timing.
    StartRound(Table({Config(1, Slots({"RIGHT"}))}));
    Frame(10);
    EXPECT_FALSE(Varnel::IngameManager::Instance);
    // The first message tells which rule was broken, the second that the refusal is the reason no
    // round began.
    EXPECT_TRUE(log.Contains("test.json: listLevelConfig[0]: listPillarConfig: needs at least one FORWARD slot"));
    EXPECT_TRUE(log.Contains("no round: the level table was refused"));
}

}  // namespace
}  // namespace Varnel::test
