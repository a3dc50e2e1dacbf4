#pragma once
#include <string_view>

// Texts of the persisted keys that several places name.
struct PrefsKey {
    static constexpr std::string_view SELECTED_CHARACTER_PPK = "VARNEL_CURRENT_CHARACTER_INDEX";
    static constexpr std::string_view SAVED_LEVEL_PPK = "VARNEL_SAVED_LEVEL";
    static constexpr std::string_view SAVED_USER_NAME_PPK = "VARNEL_SAVED_USER_NAME";
    static constexpr std::string_view SOUND_PPK = "SOUND_KEY";
    static constexpr std::string_view MUSIC_PPK = "MUSIC_KEY";
};
