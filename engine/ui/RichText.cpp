/*
 * Splits a string into code points with an optional colour each, in two passes. The first finds
 * the colour tags and pairs each closing tag with the latest one still open; the second walks the
 * text again, skips the paired tags and colours what lies between them. Two passes are needed
 * because an opening tag only counts if its closing tag turns up later.
 */
#include "engine/ui/RichText.h"

#include "engine/ui/Utf8.h"

namespace engine::ui {
namespace {

constexpr std::string_view kOpen = "<color=#";
constexpr std::string_view kClose = "</color>";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads "<color=#RRGGBB>" or "<color=#RRGGBBAA>" at pos; returns its length, 0 if not a tag.
size_t ReadOpenTag(std::string_view text, size_t pos, Color& color) {
    if (text.substr(pos, kOpen.size()) != kOpen) return 0;
    const size_t digitsAt = pos + kOpen.size();
    const size_t end = text.find('>', digitsAt);
    if (end == std::string_view::npos) return 0;
    const size_t digits = end - digitsAt;
    if (digits != 6 && digits != 8) return 0;
    // Alpha starts at 1, so six digits give an opaque colour.
    float channel[4] = {1, 1, 1, 1};
    for (size_t c = 0; c < digits / 2; ++c) {
        const int hi = HexDigit(text[digitsAt + 2 * c]), lo = HexDigit(text[digitsAt + 2 * c + 1]);
        if (hi < 0 || lo < 0) return 0;
        // For example, the digits 80 give 8 * 16 + 0 = 128, about 0.5.
        channel[c] = float(hi * 16 + lo) / 255.0f;
    }
    color = Color(channel[0], channel[1], channel[2], channel[3]);
    return end + 1 - pos;
}

// Begin is a byte offset. Tags are stored in text order, which lets the second pass follow them
// with a single index.
struct Tag {
    size_t begin, length;
    bool open;
    Color color;
    bool matched = false;
};

}  // namespace

void ParseRichText(std::string_view text, bool richText, std::vector<RichChar>& out) {
    out.clear();
    // Reused scratch keeps parsing allocation-free in steady state.
    thread_local std::vector<Tag> tags;
    // Holds indices into tags, not pointers, since that vector may move as it grows.
    thread_local std::vector<size_t> stack;
    tags.clear();
    stack.clear();
    if (richText) {
        for (size_t pos = text.find('<'); pos != std::string_view::npos; pos = text.find('<', pos + 1)) {
            Color color;
            if (const size_t n = ReadOpenTag(text, pos, color)) {
                stack.push_back(tags.size());
                tags.push_back({pos, n, true, color});
                // Stops on the tag's last byte, so the next search starts just after it.
                pos += n - 1;
            } else if (text.substr(pos, kClose.size()) == kClose && !stack.empty()) {
                // With two opening tags and one closing tag, the inner one is paired and the outer
                // one stays unmatched, to be shown as text. A closing tag with nothing open is not
                // recorded at all and shows too.
                tags[stack.back()].matched = true;
                stack.pop_back();
                tags.push_back({pos, kClose.size(), false, {}, true});
                pos += kClose.size() - 1;
            }
        }
    }
    // Only matched pairs act as tags; colours of the open spans are kept on a stack.
    stack.clear();
    size_t next = 0;
    for (size_t i = 0; i < text.size();) {
        if (next < tags.size() && tags[next].begin == i) {
            const Tag& tag = tags[next++];
            if (tag.matched) {
                if (tag.open) stack.push_back(next - 1);
                else stack.pop_back();
                // Only paired tags are skipped; an unmatched one falls through and comes out
                // character by character.
                i += tag.length;
                continue;
            }
        }
        // Moves i past the bytes it reads; the loop has no other step for visible text.
        const char32_t cp = NextCodePoint(text, i);
        std::optional<Color> color;
        if (!stack.empty()) color = tags[stack.back()].color;
        out.push_back({cp, color});
    }
}

}  // namespace engine::ui
