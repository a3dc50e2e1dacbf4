#include "game/round/GameEnums.h"
#include "game/round/IngameManager.h"

#include <gtest/gtest.h>

namespace {

using namespace Varnel;

TEST(GameEnums, SizeConversionKeepsZeroToThreeAndMakesAnythingElseHuge) {
    const struct { int32_t number; int32_t expected; } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 4}, {-1, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(int32_t(IngameManager::GetFadingSquareSizeType(PillarSizeType(c.number))), c.expected) << c.number;
        EXPECT_EQ(int32_t(IngameManager::GetCenterPillarSizeType(PillarSizeType(c.number))), c.expected) << c.number;
    }
}

}  // namespace
