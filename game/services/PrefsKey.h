#pragma once
#include <array>
#include <string_view>

// Texts of the persisted keys that several places name.
struct PrefsKey {
    static constexpr std::string_view SELECTED_CHARACTER_PPK = "VARNEL_CURRENT_CHARACTER_INDEX";
    static constexpr std::string_view SAVED_LEVEL_PPK = "VARNEL_SAVED_LEVEL";
    static constexpr std::string_view SAVED_USER_NAME_PPK = "VARNEL_SAVED_USER_NAME";
    static constexpr std::string_view SOUND_PPK = "SOUND_KEY";
    static constexpr std::string_view MUSIC_PPK = "MUSIC_KEY";

    // Every key of the store whose text is fixed; skin and environment names, keys too, must differ.
    static constexpr std::array<std::string_view, 28> kFixedKeys = {
        SELECTED_CHARACTER_PPK, SAVED_LEVEL_PPK, SAVED_USER_NAME_PPK, SOUND_PPK, MUSIC_PPK, "TOTALCOINS",
        "GreenHandGuide", "LEVELTOPLAY", "lastDay", "goNum",
        "CLAIMED_DAY_1", "CLAIMED_DAY_2", "CLAIMED_DAY_3", "CLAIMED_DAY_4", "CLAIMED_DAY_5", "CLAIMED_DAY_6",
        "CLAIMED_DAY_7", "CLAIMED_DAY_8", "CLAIMED_DAY_9",
        "TIME_DAY_1", "TIME_DAY_2", "TIME_DAY_3", "TIME_DAY_4", "TIME_DAY_5", "TIME_DAY_6", "TIME_DAY_7", "TIME_DAY_8",
        "TIME_DAY_9"};
};
