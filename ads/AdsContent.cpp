/*
 * Turns a relative content path into a full one under a root folder that is searched for again on
 * each call, so a changed environment variable or working folder counts from the next lookup.
 */
#include "ads/AdsContent.h"

#include <cstdlib>
#include <system_error>

namespace ads {
namespace {
std::filesystem::path FindContentUp(std::filesystem::path from) {
    std::error_code ec;
    for (; !from.empty(); from = from.parent_path()) {
        if (std::filesystem::is_directory(from / "content" / "ads", ec)) return from / "content";
        // The filesystem root is its own parent, so without this check an absolute path would loop
        // forever.
        if (from == from.parent_path()) break;
    }
    return {};
}

std::filesystem::path ContentRoot() {
    if (const char* dir = std::getenv("PLANKFALL_CONTENT_DIR"); dir && *dir) return dir;
    std::error_code ec;
    if (auto exe = std::filesystem::read_symlink("/proc/self/exe", ec); !ec)
        if (auto found = FindContentUp(exe.parent_path()); !found.empty()) return found;
    // Read only after the walk up from the executable finds nothing; the folder is returned
    // without a check that it exists.
    if (const char* source = std::getenv("PLANKFALL_SOURCE_DIR"); source && *source)
        return std::filesystem::path(source) / "content";
    if (auto found = FindContentUp(std::filesystem::current_path(ec)); !found.empty()) return found;
    return "content";
}
}  // namespace

std::filesystem::path AdsContentFile(std::string_view relativePath) {
    return ContentRoot() / relativePath;
}

}  // namespace ads
