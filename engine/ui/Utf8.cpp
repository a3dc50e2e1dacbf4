/*
 * Decodes, encodes, counts and trims UTF-8 text. Counting goes through the decoder, so a malformed
 * sequence counts as the U+FFFD it reads as, while trimming looks only at the byte patterns from
 * the end.
 */
#include "engine/ui/Utf8.h"

namespace engine::ui {

// Needs i < text.size(), as the first byte is read unchecked.
char32_t NextCodePoint(std::string_view text, size_t& i) {
    constexpr char32_t kBad = 0xFFFD;
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    int extra;
    char32_t cp;
    if ((lead & 0xE0) == 0xC0) { extra = 1; cp = lead & 0x1F; }
    else if ((lead & 0xF0) == 0xE0) { extra = 2; cp = lead & 0x0F; }
    else if ((lead & 0xF8) == 0xF0) { extra = 3; cp = lead & 0x07; }
    else return kBad;
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so E2 82 41 reads as U+FFFD and then 'A'.
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return kBad;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    // The smallest value for each number of extra bytes; overlong forms such as C0 80 fall below
    // it.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kBad;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

size_t CodePointCount(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++n) NextCodePoint(text, i);
    return n;
}

// Steps back over continuation bytes, then drops the lead byte too.
void PopCodePoint(std::string& text) {
    size_t end = text.size();
    while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80) --end;
    text.resize(end > 0 ? end - 1 : 0);
}

}  // namespace engine::ui
