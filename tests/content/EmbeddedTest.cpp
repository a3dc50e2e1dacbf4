/*
 * Compares the JSON files built into the program with those in the source tree, which must be
 * present when the test runs. The lists of names are matched first, so a file missing on either
 * side fails, and then the bytes of each file. Lookups by nearly right names must find nothing.
 */
#include "content/Embedded.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace content {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps line ends as they are on disk, which a byte for byte comparison needs.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(EmbeddedContent, HoldsEveryJsonFileOfTheTreeByteForByte) {
    const std::filesystem::path root = PLANKFALL_SOURCE_DIR;
    std::vector<std::string> onDisk;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "content"))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            onDisk.push_back(entry.path().lexically_relative(root).generic_string());
    // A directory is walked in no set order, hence the sort. The comparison below therefore also
    // requires the embedded names to come in sorted order.
    std::sort(onDisk.begin(), onDisk.end());

    const auto names = EmbeddedFileNames();
    ASSERT_EQ(std::vector<std::string>(names.begin(), names.end()), onDisk);
    for (const std::string& name : onDisk) {
        SCOPED_TRACE(name);
        const auto text = EmbeddedFile(name);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, ReadFile(root / name));
    }
}

TEST(EmbeddedContent, KnowsOnlyExactSourceTreePaths) {
    ASSERT_TRUE(EmbeddedFile("content/levels/levels.json").has_value());
    // A lookup does not trim spaces, resolve "..", complete a cut-off name or accept a folder.
    for (const char* name : {"", "levels/levels.json", "content/levels/levels.jso", "content/levels/levels.json ",
                             "content/levels/../levels/levels.json", "content/levels", "content/zzz.json"})
        EXPECT_FALSE(EmbeddedFile(name).has_value()) << '"' << name << '"';
}

}  // namespace
}  // namespace content
