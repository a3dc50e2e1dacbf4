#include "game/round/LevelConfig.h"
#include "game/round/PillarCreationData.h"

#include <gtest/gtest.h>

namespace {

using namespace Varnel;

TEST(LevelConfig, NewRecordsCarryTheirDefaults) {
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
