#pragma once
#include "engine/render/Picture.h"

#include <glm/vec2.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::ui {

// A TrueType font rasterised on demand (stb_truetype) into one atlas picture: white pixels
// whose alpha is the glyph's coverage. When the atlas is full it starts over and bumps
// Generation(), so cached layouts know to fetch their glyphs again.
class Font {
public:
    // A rasterised glyph in pixels of its size; offset is from the pen on the baseline (y down).
    struct Glyph {
        glm::vec2 offset{0.0f};
        glm::vec2 size{0.0f};
        glm::vec2 uv0{0.0f}, uv1{0.0f};
        float advance = 0;
    };
    struct Metrics {
        float ascent, descent, lineGap;  // pixels; descent is negative
        float LineHeight() const { return ascent - descent + lineGap; }
    };

    // Reads a .ttf file; throws std::runtime_error with the path when it cannot.
    static std::shared_ptr<Font> Load(const std::string& path, int atlasSize = 1024);
    // DejaVu Sans (regular or bold) from the system's font folders; logs once and returns
    // null when it is not installed.
    static std::shared_ptr<Font> Default(bool bold = false);
    // Looks for a font file by name in the usual folders (and their subfolders).
    static std::optional<std::string> FindSystemFont(std::string_view fileName);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Rasterises on first use. A reset of the atlas may happen here: check Generation().
    Glyph GetGlyph(char32_t codePoint, int pixelSize);
    float Kerning(char32_t left, char32_t right, int pixelSize) const;
    Metrics GetMetrics(int pixelSize) const;

    const PicturePtr& Atlas() const { return atlas_; }
    uint32_t Generation() const { return generation_; }

private:
    struct Impl;
    Font(std::vector<unsigned char> data, int atlasSize);
    bool Pack(int w, int h, int& x, int& y);
    void Reset();

    std::vector<unsigned char> data_;
    std::unique_ptr<Impl> impl_;
    PicturePtr atlas_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::vector<unsigned char> scratch_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine::ui
