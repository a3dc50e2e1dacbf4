#pragma once
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace ads {

// A content file that breaks a rule; the message names the file, the field and the rule.
class AdsContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The game's own ads files are built in (content::EmbeddedFile("content/ads/networks.json"));
// this reads one given for the run instead (--ads-config, --ads-networks). nullopt when unreadable.
std::optional<std::string> ReadAdsFile(const std::filesystem::path& path);

}  // namespace ads
