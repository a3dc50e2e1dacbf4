#pragma once
#include "engine/render/Color.h"

#include <optional>
#include <string_view>
#include <vector>

namespace engine::ui {

// One visible character of a text and the colour of the innermost <color> span around it
// (none: the text's own colour).
struct RichChar {
    char32_t codePoint;
    std::optional<Color> color;
    bool operator==(const RichChar&) const = default;
};

// Splits UTF-8 text with <color=#RRGGBB> / <color=#RRGGBBAA> ... </color> spans (nestable)
// into characters. Anything that is not a well-formed, balanced tag stays visible as text.
void ParseRichText(std::string_view text, bool richText, std::vector<RichChar>& out);

}  // namespace engine::ui
