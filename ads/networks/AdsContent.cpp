/*
 * Reads a whole file as raw bytes into a string, or gives nullopt when it cannot be opened or
 * yields no characters.
 */
#include "ads/networks/AdsContent.h"

#include <fstream>
#include <sstream>

namespace ads {

std::optional<std::string> ReadAdsFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (!in || !(text << in.rdbuf())) return std::nullopt;
    return std::move(text).str();
}

}  // namespace ads
