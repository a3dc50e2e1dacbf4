#pragma once
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

// UTF-8 text in the element's rectangle, with <color=#RRGGBB[AA]> spans, word wrap, an
// optional best fit and an optional drop shadow. The layout is kept until something that
// changes it does (text, size, rectangle, canvas scale, font atlas).
class Text : public Graphic {
public:
    enum class HAlign { Left, Center, Right };
    enum class VAlign { Top, Middle, Bottom };

    Text();

    const std::string& GetText() const { return text_; }
    void SetText(std::string_view text);
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);
    void SetFont(std::shared_ptr<Font> font);  // default: DejaVu Sans
    void SetBold(bool bold) { SetFont(Font::Default(bold)); }
    void SetAlignment(HAlign h, VAlign v);
    void SetRichText(bool on);
    void SetWrap(bool on);  // off: lines run past the rectangle
    // Shrinks the size (down to minSize) until the text fits the rectangle.
    void SetBestFit(bool on, float minSize = 10);
    void SetLineSpacing(float spacing);  // in line heights

    // A copy of the glyphs drawn behind the text, offset in canvas units (x right, y up).
    void SetShadow(Color shadowColor, glm::vec2 offset = {2, -2});
    void ClearShadow() { shadow_ = false; }
    bool HasShadow() const { return shadow_; }
    Color ShadowColor() const { return shadowColor_; }

    // A laid-out glyph in local units, relative to the rectangle's lower-left corner.
    struct Quad {
        glm::vec2 lo, hi;
        glm::vec2 uv0, uv1;
        std::optional<Color> color;  // a span's colour; none: the text's colour
    };
    // Lays out for a canvas scale if needed and returns the glyphs.
    const std::vector<Quad>& Layout(glm::vec2 rectSize, float canvasScale);
    // Size actually used after best fit; the line count of the last layout.
    float UsedFontSize() const { return usedSize_; }
    int LineCount() const { return lineCount_; }

    void Draw(Batch2D& batch, const DrawContext& context) override;

private:
    bool LayoutAt(float size, glm::vec2 rectSize, float canvasScale);  // false: does not fit
    void MarkDirty() { dirty_ = true; }
    std::shared_ptr<Font>& UsedFont();

    std::string text_;
    std::shared_ptr<Font> font_;
    float fontSize_ = 28;
    HAlign hAlign_ = HAlign::Left;
    VAlign vAlign_ = VAlign::Top;
    bool richText_ = true;
    bool wrap_ = true;
    bool bestFit_ = false;
    float minSize_ = 10;
    float lineSpacing_ = 1;
    bool shadow_ = false;
    Color shadowColor_{0, 0, 0, 0.5f};
    glm::vec2 shadowOffset_{2, -2};

    bool dirty_ = true;
    glm::vec2 laidSize_{-1.0f};
    float laidScale_ = -1;
    uint32_t laidGeneration_ = 0;
    float usedSize_ = 0;
    int lineCount_ = 0;
    std::vector<Quad> quads_;
};

}  // namespace engine::ui
