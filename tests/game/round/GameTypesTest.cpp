/*
 * Fixes the size conversions and the values that a freshly made level, slot, weight or pillar
 * record holds before any data is loaded into it. Level data that leaves a field out would depend
 * on these defaults.
 */
#include "game/round/GameEnums.h"
#include "game/round/IngameManager.h"
#include "game/round/LevelConfig.h"
#include "game/round/PillarCreationData.h"

#include <gtest/gtest.h>

namespace {

using namespace Varnel;

TEST(GameTypes, SizeConversionKeepsZeroToThreeAndMakesAnythingElseHuge) {
    const struct { int32_t number; int32_t expected; } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 4}, {-1, 4}};
    // Both conversions share one table because they must agree: 3 stays 3, while 5 and -1 become
    // 4.
    for (const auto& c : cases) {
        EXPECT_EQ(int32_t(IngameManager::GetFadingSquareSizeType(PillarSizeType(c.number))), c.expected) << c.number;
        EXPECT_EQ(int32_t(IngameManager::GetCenterPillarSizeType(PillarSizeType(c.number))), c.expected) << c.number;
    }
}

TEST(GameTypes, NewRecordsCarryTheirDefaults) {
    // A default level covers 0 up to 10 and has no slots or size weights, so a usable one must
    // fill those lists.
    const LevelConfig config;
    EXPECT_EQ(config.MinLevel(), 0);
    EXPECT_EQ(config.MaxLevel(), 10);
    EXPECT_EQ(config.BackgroundColor(), engine::Color(1, 1, 1, 1));
    EXPECT_EQ(config.MaxCoinsOnOneRoad(), 4);
    EXPECT_EQ(config.MinRoadPathScalingSpeed(), 70.0f);
    EXPECT_EQ(config.MaxRoadPathScaleSpeed(), 120.0f);
    EXPECT_TRUE(config.ListPillarSizeTypeFrequency().empty());
    EXPECT_TRUE(config.ListPillarConfig().empty());
    const PillarConfig slot;
    EXPECT_EQ(slot.PillarDirection(), PillarDirection::FORWARD);
    // The default slot has a real range, 10 to 15, whereas the record drawn from a slot starts at
    // distance 0.
    EXPECT_EQ(slot.MinPillarDistance(), 10);
    EXPECT_EQ(slot.MaxPillarDistance(), 15);
    const PillarSizeTypeFrequency weight;
    EXPECT_EQ(weight.PillarSizeType(), PillarSizeType::SMALL);
    EXPECT_EQ(weight.AppearanceFrequency(), 0.5f);
    const PillarCreationData record;
    EXPECT_EQ(record.PillarDirection(), PillarDirection::FORWARD);
    EXPECT_EQ(record.PillarDistance(), 0.0f);
}

}  // namespace
