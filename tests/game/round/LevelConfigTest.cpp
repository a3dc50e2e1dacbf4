/*
 * Checks which values a level configuration takes when the table omits them, and that ranges are
 * checked with those defaults in place. Each test builds a JSON object and passes it to LoadOne,
 * which wraps it in a table and runs the loader. The tests then read either the loaded settings or
 * the returned error text.
 */
#include "tests/game/round/RoundFixture.h"

#include "game/round/LevelTable.h"

namespace Varnel::test {
namespace {

constexpr int kOpenEnded = 2147483647;

// Loads one configuration, open-ended so that it covers every level; "" when it is accepted.
std::string LoadOne(json config, RoundSettings& settings) {
    // config is a copy, so the caller's object stays without this key, and a maxLevel the caller
    // had set would be overwritten.
    config["maxLevel"] = kOpenEnded;
    std::string error;
    return LoadRoundSettings(Table({config}), "levels.json", PillarTemplates(), settings, error) ? "" : error;
}

TEST(LevelConfig, WhatATableLeavesOutComesFromTheRecords) {
    // Only one slot and one weight, each with none of their fields (and the open end).
    const json bare = {{"listPillarConfig", {json::object()}},
                       {"listPillarSizeTypeFrequency", {json::object()}}};
    RoundSettings settings;
    ASSERT_EQ(LoadOne(bare, settings), "");
    const LevelConfig& config = settings.listLevelConfig.at(0);
    EXPECT_EQ(config.MinLevel(), 0);
    EXPECT_EQ(config.BackgroundColor(), engine::Color(1, 1, 1, 1));
    EXPECT_EQ(config.MaxCoinsOnOneRoad(), 4);
    EXPECT_EQ(config.MinRoadPathScalingSpeed(), 70.0f);
    EXPECT_EQ(config.MaxRoadPathScaleSpeed(), 120.0f);
    // The listed slot is present but empty, while bare gives no finished pillar at all; both must
    // end up with the same three values.
    for (const PillarConfig& slot : {config.ListPillarConfig().at(0), config.FinishedPillarConfig()}) {
        EXPECT_EQ(slot.PillarDirection(), PillarDirection::FORWARD);
        EXPECT_EQ(slot.MinPillarDistance(), 10);
        EXPECT_EQ(slot.MaxPillarDistance(), 15);
    }
    EXPECT_EQ(config.ListPillarSizeTypeFrequency().at(0).PillarSizeType(), PillarSizeType::SMALL);
    EXPECT_EQ(config.ListPillarSizeTypeFrequency().at(0).AppearanceFrequency(), 0.5f);
}

TEST(LevelConfig, OneAuthoredEndOfARangeIsCheckedAgainstTheOtherEndsDefault) {
    // Distances default to 10 to 15, speeds to 70 to 120; an end may meet the other's default.
    struct Case { json slot; json config; const char* error; };
    // The authored end can be either one. A maximum of 69 is refused because the default minimum
    // of 70 is then above it, and the message still starts with the minimum's field name.
    const Case cases[] = {
        {{{"minPillarDistance", 15}}, {}, ""},
        {{{"minPillarDistance", 16}}, {}, "minPillarDistance: 16 is greater than maxPillarDistance 15"},
        {{{"maxPillarDistance", 10}}, {}, ""},
        {json::object(), {{"minRoadPathScalingSpeed", 120}}, ""},
        {json::object(), {{"minRoadPathScalingSpeed", 121}}, "minRoadPathScalingSpeed: 121 is greater than maxRoadPathScalingSpeed 120"},
        {json::object(), {{"maxRoadPathScalingSpeed", 70}}, ""},
        {json::object(), {{"maxRoadPathScalingSpeed", 69}}, "minRoadPathScalingSpeed: 70 is greater than maxRoadPathScalingSpeed 69"},
    };
    for (const Case& c : cases) {
        json config = {{"minLevel", 1}, {"listPillarConfig", {c.slot}}};
        // A {} in the config column makes a null json, not an empty object, and update throws on a
        // null argument, so such rows skip the merge.
        if (c.config.is_object()) config.update(c.config);
        RoundSettings settings;
        const std::string error = LoadOne(config, settings);
        // An empty string marks a row that must be accepted. Otherwise a substring match is
        // enough, since the loader puts the place of the error in front of the rule.
        if (*c.error) {
            EXPECT_NE(error.find(c.error), std::string::npos) << config.dump() << ": " << error;
        } else {
            EXPECT_EQ(error, "") << config.dump();
        }
    }
}

}  // namespace
}  // namespace Varnel::test
