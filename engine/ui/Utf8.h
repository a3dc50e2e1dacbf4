#pragma once
#include <string>
#include <string_view>

namespace engine::ui {

// Decodes the code point at text[i] and advances i; malformed bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view text, size_t& i);
void AppendUtf8(std::string& out, char32_t codePoint);
size_t CodePointCount(std::string_view text);
// Drops the last code point (no-op on an empty string).
void PopCodePoint(std::string& text);

}  // namespace engine::ui
