/*
 * Guards values that other data depends on: the texts of saved keys and the numbers of the size
 * enums.
 */
#include "game/round/GameEnums.h"
#include "game/round/IngameManager.h"
#include "game/round/PlayerController.h"
#include "game/services/PrefsKey.h"

#include <gtest/gtest.h>

namespace {

using namespace Varnel;

// Saved games name these keys: a renamed constant would lose every player's progress.
TEST(StoreKeys, KeepTheirSavedTexts) {
    // The texts are written out here instead of being taken from the constants, so that changing a
    // constant fails the test.
    const struct { std::string_view key; const char* text; } cases[] = {
        {PlayerController::GreenHandGuideKey, "GreenHandGuide"},
        {PrefsKey::SELECTED_CHARACTER_PPK, "VARNEL_CURRENT_CHARACTER_INDEX"},
        {PrefsKey::SAVED_USER_NAME_PPK, "VARNEL_SAVED_USER_NAME"},
        {PrefsKey::SAVED_LEVEL_PPK, "VARNEL_SAVED_LEVEL"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.key, c.text);
}

TEST(GameEnums, SizeConversionKeepsZeroToThreeAndMakesAnythingElseHuge) {
    // 5 and -1 lie outside the named sizes; both conversions must map them to 4 instead of passing
    // them through.
    const struct { int32_t number; int32_t expected; } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 4}, {-1, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(int32_t(IngameManager::GetFadingSquareSizeType(PillarSizeType(c.number))), c.expected) << c.number;
        EXPECT_EQ(int32_t(IngameManager::GetCenterPillarSizeType(PillarSizeType(c.number))), c.expected) << c.number;
    }
}

}  // namespace
