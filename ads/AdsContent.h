#pragma once
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace ads {

// A content file that breaks a rule; the message names the file, the field and the rule.
class AdsContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the game's authored ads data lives: $PLANKFALL_CONTENT_DIR, else the first
// "content" folder found walking up from the executable, else from the working folder.
std::filesystem::path AdsContentFile(std::string_view relativePath);  // e.g. "ads/networks.json"

}  // namespace ads
