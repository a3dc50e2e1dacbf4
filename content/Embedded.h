#pragma once
#include <optional>
#include <span>
#include <string_view>

namespace content {

// Every JSON file under content/ is built into the game, so it reads no files at run time.
// A file is named by its path in the source tree, the same name its loader's messages use.
std::optional<std::string_view> EmbeddedFile(std::string_view path);  // e.g. "content/levels/levels.json"
std::span<const std::string_view> EmbeddedFileNames();                // sorted

}  // namespace content
