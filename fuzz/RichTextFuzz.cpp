// The rich-text parser of screen texts, with rich text on and off.
#include "engine/ui/RichText.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::vector<engine::ui::RichChar> out;
    engine::ui::ParseRichText(text, (data[0] & 1) != 0, out);
    if (out.size() > text.size()) std::abort();  // never more characters than bytes
    return 0;
}
