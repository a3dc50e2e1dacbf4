# cmake -DROOT=<source dir> -DDIR=<folder> -DOUT=<file.cpp> -P EmbedContent.cmake
# Writes the C++ source behind content/Embedded.h: the bytes of every DIR/**/*.json under ROOT.
file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/${DIR}/*.json")
list(SORT files)
string(REPEAT "." 128 line)  # 32 escaped bytes to a line of source
list(LENGTH files count)
set(names "")
set(texts "")
foreach(file IN LISTS files)
  file(READ "${ROOT}/${file}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "(..)" "\\\\x\\1" escaped "${hex}")
  string(REGEX REPLACE "(${line})" "\\1\"\n        \"" escaped "${escaped}")
  string(APPEND names "    \"${file}\",\n")
  string(APPEND texts "    std::string_view(\n        \"${escaped}\", ${size}),\n")
endforeach()
file(WRITE "${OUT}" "// Generated from the JSON files under ${DIR}/ by cmake/EmbedContent.cmake.
#include \"content/Embedded.h\"

#include <algorithm>
#include <array>
#include <string_view>

namespace content {
namespace {
constexpr std::array<std::string_view, ${count}> kNames{
${names}};
constexpr std::array<std::string_view, ${count}> kTexts{
${texts}};
}  // namespace

std::optional<std::string_view> EmbeddedFile(std::string_view path) {
    const auto found = std::lower_bound(kNames.begin(), kNames.end(), path);
    if (found == kNames.end() || *found != path) return std::nullopt;
    return kTexts[found - kNames.begin()];
}

std::span<const std::string_view> EmbeddedFileNames() { return kNames; }

}  // namespace content
")
