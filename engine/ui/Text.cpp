/*
 * Turns text into textured quads and draws them, keeping the quads between frames. Setters that
 * affect the layout mark it dirty, and drawing asks for the layout, which is redone only if it is
 * dirty or the rectangle, canvas scale or font generation has changed. A new layout parses the
 * text once, then breaks and places the lines at one size after another until they fit. Quads are
 * measured from the rectangle's lower-left corner, so moving or tinting the element needs no new
 * layout.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::ui {
namespace {

// What a layout works on and throws away; one set serves every text.
struct LayoutScratch {
    std::vector<RichChar> chars;
    std::vector<std::pair<size_t, size_t>> lines;  // [first, end) character of each line
};
// One set per thread. Its contents hold for a single layout: the characters parsed by Layout are
// read by the LayoutAt calls that follow, and the next text overwrites them.
LayoutScratch& Scratch() {
    thread_local LayoutScratch scratch;
    return scratch;
}

// Room for a text of this many bytes (never fewer characters, glyphs or lines), made when the
// text is set, so that laying it out later does not allocate.
constexpr size_t kReservedBytes = 32;
void MakeRoom(std::string& text, std::vector<Text::Quad>& quads, size_t bytes) {
    text.reserve(bytes);
    quads.reserve(bytes);
    LayoutScratch& scratch = Scratch();
    scratch.chars.reserve(bytes);
    // One more than the bytes, because a text of n newlines has n + 1 lines.
    scratch.lines.reserve(bytes + 1);
}

}  // namespace

Text::Text() { MakeRoom(text_, quads_, kReservedBytes); }

void Text::SetText(std::string_view text) {
    // Setting the same text again, as a caller may do each frame, keeps the finished layout.
    if (text == text_) return;
    MakeRoom(text_, quads_, text.size());
    text_ = text;
    MarkDirty();
}

void Text::SetFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = std::max(size, 1.0f);
    MarkDirty();
}

void Text::SetFont(std::shared_ptr<Font> font) {
    font_ = std::move(font);
    MarkDirty();
}

void Text::SetAlignment(HAlign h, VAlign v) {
    hAlign_ = h;
    vAlign_ = v;
    MarkDirty();
}

void Text::SetRichText(bool on) {
    richText_ = on;
    MarkDirty();
}

void Text::SetWrap(bool on) {
    wrap_ = on;
    MarkDirty();
}

void Text::SetBestFit(bool on, float minSize) {
    bestFit_ = on;
    minSize_ = std::max(minSize, 1.0f);
    MarkDirty();
}

void Text::SetLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    MarkDirty();
}

// Does not mark the layout dirty, since the shadow reuses the same quads at an offset.
void Text::SetShadow(Color shadowColor, glm::vec2 offset) {
    shadow_ = true;
    shadowColor_ = shadowColor;
    shadowOffset_ = offset;
}

// The default font is fetched on first use and then kept; the result may still be null, which
// Layout checks.
std::shared_ptr<Font>& Text::UsedFont() {
    if (!font_) font_ = Font::Default();
    return font_;
}

const std::vector<Text::Quad>& Text::Layout(glm::vec2 rectSize, float canvasScale) {
    Font* font = UsedFont().get();
    if (!font) {
        quads_.clear();
        return quads_;
    }
    // The quads store atlas coordinates, which go stale when the font's generation changes, so
    // that is compared as well.
    if (!dirty_ && rectSize == laidSize_ && canvasScale == laidScale_ && font->Generation() == laidGeneration_)
        return quads_;
    ParseRichText(text_, richText_, Scratch().chars);
    // A full atlas restarts mid-layout; the second pass then finds every glyph in place.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const uint32_t generation = font->Generation();
        // Each attempt starts from the full size. Best fit goes down by one unit at a time and
        // ends exactly on the minimum, as from 10.5 to 10. If nothing fits, or best fit is off,
        // the last try is kept and overflows.
        float size = fontSize_;
        while (!LayoutAt(size, rectSize, canvasScale) && bestFit_ && size > minSize_) size = std::max(minSize_, size - 1);
        usedSize_ = size;
        if (font->Generation() == generation) break;
    }
    dirty_ = false;
    laidSize_ = rectSize;
    laidScale_ = canvasScale;
    // Taken after the attempts, so it names the generation the layout ended with.
    laidGeneration_ = font->Generation();
    return quads_;
}

bool Text::LayoutAt(float size, glm::vec2 rectSize, float canvasScale) {
    Font& font = *font_;
    const std::vector<RichChar>& chars = Scratch().chars;
    std::vector<std::pair<size_t, size_t>>& lines = Scratch().lines;
    // Glyphs are fetched at a whole pixel size that matches the screen. Size 22 at canvas scale
    // 1.5 gives 33 px and k = 2/3, so an advance of 30 px counts as 20 units.
    const int px = std::max(1, int(std::lround(size * std::max(canvasScale, 1e-3f))));
    const float k = size / float(px);  // canvas units per glyph pixel
    const Font::Metrics metrics = font.GetMetrics(px);
    const float lineHeight = metrics.LineHeight() * k * lineSpacing_;
    const float maxWidth = rectSize.x;
    // Tolerance for rounding, so that a line exactly as wide as the rectangle neither wraps nor
    // shrinks.
    constexpr float kSlack = 1e-3f;

    // Advance of character i on a line that starts at lineBegin (kerning within the line).
    const auto advanceOf = [&](size_t i, size_t lineBegin) {
        float a = font.GetGlyph(chars[i].codePoint, px).advance * k;
        if (i > lineBegin) a += font.Kerning(chars[i - 1].codePoint, chars[i].codePoint, px) * k;
        return a;
    };
    const auto widthOf = [&](size_t from, size_t to) {
        float w = 0;
        for (size_t i = from; i < to; ++i) w += advanceOf(i, from);
        return w;
    };

    // Line breaks: at newlines, and with wrap before the word that would cross the edge.
    lines.clear();
    // SIZE_MAX means that the current line has no space to break at yet.
    size_t lineStart = 0, lastSpace = SIZE_MAX;
    float x = 0;
    // Characters from end up to next, such as the newline or the space at a break, belong to no
    // line and are not drawn.
    const auto endLine = [&](size_t end, size_t next) {
        lines.push_back({lineStart, end});
        lineStart = next;
        lastSpace = SIZE_MAX;
    };
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t cp = chars[i].codePoint;
        if (cp == '\n') {
            endLine(i, i + 1);
            x = 0;
            continue;
        }
        // Here x is the width before character i. Spaces never cause a break, and a line keeps at
        // least one character, so even a rectangle narrower than a glyph makes progress.
        if (wrap_ && cp != ' ' && i > lineStart && x + advanceOf(i, lineStart) > maxWidth + kSlack) {
            if (lastSpace != SIZE_MAX) {
                endLine(lastSpace, lastSpace + 1);
                // The part of the word already walked moves to the new line, so its width is
                // measured again from there, without kerning against the space.
                x = widthOf(lineStart, i);
            } else {
                endLine(i, i);  // one word wider than the rectangle: break inside it
                x = 0;
            }
        }
        if (cp == ' ') lastSpace = i;
        x += advanceOf(i, lineStart);
    }
    // Runs even for an empty text, so there is at least one line and the size minus one below
    // cannot wrap around.
    endLine(chars.size(), chars.size());

    lineCount_ = int(lines.size());
    // Line steps between baselines plus one ascent-to-descent height: three lines with a step of
    // 26 and a height of 24 make 76.
    const float blockHeight = float(lines.size() - 1) * lineHeight + (metrics.ascent - metrics.descent) * k;
    float top = rectSize.y;
    // Heights count up from the lower edge. A block of 24 in a rectangle of 56 gets its top at 40,
    // with 16 free above and below.
    if (vAlign_ == VAlign::Middle) top = (rectSize.y + blockHeight) * 0.5f;
    else if (vAlign_ == VAlign::Bottom) top = blockHeight;
    bool fits = blockHeight <= rectSize.y + kSlack;

    quads_.clear();
    for (size_t line = 0; line < lines.size(); ++line) {
        const auto [from, to] = lines[line];
        const float width = widthOf(from, to);
        // One line that is too wide is enough to make best fit try a smaller size.
        fits = fits && width <= maxWidth + kSlack;
        float pen = 0;
        if (hAlign_ == HAlign::Center) pen = (maxWidth - width) * 0.5f;
        else if (hAlign_ == HAlign::Right) pen = maxWidth - width;
        const float baseline = top - metrics.ascent * k - float(line) * lineHeight;
        for (size_t i = from; i < to; ++i) {
            // Applied before the glyph is placed and never to a line's first one, matching the
            // sums in widthOf; otherwise centred and right-aligned lines would be off.
            if (i > from) pen += font.Kerning(chars[i - 1].codePoint, chars[i].codePoint, px) * k;
            const Font::Glyph g = font.GetGlyph(chars[i].codePoint, px);
            // A glyph without width makes no quad but still moves the pen.
            if (g.size.x > 0) {
                const float left = pen + g.offset.x * k, glyphTop = baseline - g.offset.y * k;
                quads_.push_back({{left, glyphTop - g.size.y * k}, {left + g.size.x * k, glyphTop}, g.uv0, g.uv1, chars[i].color});
            }
            pen += g.advance * k;
        }
    }
    return fits;
}

void Text::Draw(Batch2D& batch, const DrawContext& context) {
    const RectTransform& rect = context.rect;
    // Must come before font_ is used: this call fetches the default font, and without any font it
    // returns no quads, which ends the drawing.
    const std::vector<Quad>& quads = Layout(rect.Size(), context.canvasScale);
    if (quads.empty()) return;
    const PicturePtr& atlas = font_->Atlas();
    const glm::mat3& toScreen = rect.LocalToScreen();
    const glm::vec2 origin = rect.RectMin();
    const auto colorOf = [&](const Quad& q) {
        // A span's colour replaces the text's, but the alphas multiply, so fading the text fades
        // its spans too: 0.5 and 0.5 give 0.25.
        Color c = q.color ? Color(glm::vec3(*q.color), q.color->a * color.a) : color;
        return c * context.tint;
    };
    // All shadows are drawn before the first glyph, so none falls over a neighbouring letter.
    if (shadow_)
        for (const Quad& q : quads) {
            Color c = shadowColor_ * context.tint;
            c.a *= colorOf(q).a;
            DrawLocalQuad(batch, toScreen, origin + shadowOffset_ + q.lo, origin + shadowOffset_ + q.hi, q.uv0, q.uv1, c, atlas);
        }
    for (const Quad& q : quads)
        DrawLocalQuad(batch, toScreen, origin + q.lo, origin + q.hi, q.uv0, q.uv1, colorOf(q), atlas);
}

}  // namespace engine::ui
