/*
 * Finds TrueType files, checks them and turns their glyphs into pixels of one square picture as
 * text asks for them. Load hands the file's bytes to the constructor, which rejects malformed data
 * before stb_truetype parses it. GetGlyph answers from a cache, or else gets a spot from Pack,
 * rasterises there and stores the result. When Pack finds no room, Reset drops the cache and the
 * shelf positions together and raises the generation, because texture coordinates handed out
 * earlier no longer hold.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace engine::ui {
namespace {
// Empty pixels kept on each side of a glyph, so filtered sampling at its edge does not pick up a
// neighbour.
constexpr int kPadding = 1;

std::vector<std::string> FontFolders() {
    std::vector<std::string> folders = {"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* home = std::getenv("HOME")) {
        folders.push_back(std::string(home) + "/.local/share/fonts");
        folders.push_back(std::string(home) + "/.fonts");
    }
    if (const char* data = std::getenv("XDG_DATA_HOME")) folders.push_back(std::string(data) + "/fonts");
    return folders;
}
// Font files are big-endian, so the first byte is the highest: 00 01 00 00 reads as 0x00010000.
// The caller ensures that at + 3 lies inside the data.
uint32_t ReadU32(const std::vector<unsigned char>& d, size_t at) {
    return uint32_t(d[at]) << 24 | uint32_t(d[at + 1]) << 16 | uint32_t(d[at + 2]) << 8 | d[at + 3];
}

// stb_truetype trusts its input: check the table directory lies inside the file first.
bool PlausibleFont(const std::vector<unsigned char>& d) {
    if (d.size() < 12) return false;
    const uint32_t tag = ReadU32(d, 0);
    if (tag != 0x00010000 && tag != 0x74727565 /* true */ && tag != 0x4F54544F /* OTTO */) return false;
    const size_t tables = size_t(d[4]) << 8 | d[5];
    // The header takes 12 bytes and each directory record 16, so 10 tables need at least 172
    // bytes.
    if (tables == 0 || 12 + tables * 16 > d.size()) return false;
    for (size_t t = 0; t < tables; ++t) {
        const size_t entry = 12 + t * 16;
        const uint64_t offset = ReadU32(d, entry + 8), length = ReadU32(d, entry + 12);
        // Both values are widened to 64 bits, so a huge offset plus length cannot wrap around and
        // pass.
        if (offset + length > d.size()) return false;
    }
    return true;
}
}  // namespace

struct Font::Impl {
    stbtt_fontinfo info;
};

Font::Font(std::vector<unsigned char> data, int atlasSize) : data_(std::move(data)), impl_(std::make_unique<Impl>()) {
    // stb_truetype keeps a pointer into data_ rather than a copy, so the bytes must stay in place
    // for the font's lifetime.
    if (!PlausibleFont(data_) || !stbtt_InitFont(&impl_->info, data_.data(), 0))
        throw std::runtime_error("not a TrueType font");
    atlas_ = std::make_shared<Picture>("font atlas", atlasSize, atlasSize);
    // Colour becomes white once here; later writes touch only alpha.
    for (size_t i = 0; i < atlas_->rgba.size(); i += 4) atlas_->rgba[i] = atlas_->rgba[i + 1] = atlas_->rgba[i + 2] = 255;
}

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, int atlasSize) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read font " + path);
    std::vector<unsigned char> data{std::istreambuf_iterator<char>(in), {}};
    try {
        return std::shared_ptr<Font>(new Font(std::move(data), atlasSize));
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

std::optional<std::string> Font::FindSystemFont(std::string_view fileName) {
    namespace fs = std::filesystem;
    const std::string known = "/usr/share/fonts/truetype/dejavu/" + std::string(fileName);
    if (fs::exists(known)) return known;
    for (const std::string& folder : FontFolders()) {
        // With an error code, a missing folder ends the inner loop instead of throwing, and the
        // search moves on to the next one.
        std::error_code ec;
        for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
             !ec && it != end; it.increment(ec))
            if (it->path().filename() == fileName) return it->path().string();
    }
    return std::nullopt;
}

std::shared_ptr<Font> Font::Default(bool bold) {
    static std::shared_ptr<Font> fonts[2];
    static bool tried[2];
    auto& font = fonts[bold];
    if (font || tried[bold]) return font;
    // Set before the attempt, so a failed search or load is not repeated and later calls return
    // null at once.
    tried[bold] = true;
    const char* name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    if (const auto path = FindSystemFont(name)) {
        try {
            font = Load(*path);
        } catch (const std::runtime_error& e) {
            Log("UI font: {}", e.what());
        }
    } else {
        Log("UI font: {} not found in /usr/share/fonts or the user's font folders; install fonts-dejavu-core", name);
    }
    return font;
}

Font::Metrics Font::GetMetrics(int pixelSize) const {
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, float(pixelSize));
    return {ascent * scale, descent * scale, gap * scale};
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) const {
    const float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, float(pixelSize));
    return stbtt_GetCodepointKernAdvance(&impl_->info, int(left), int(right)) * scale;
}

Font::Glyph Font::GetGlyph(char32_t cp, int pixelSize) {
    // The size fills the low 16 bits and the code point sits above: 'A' (65) at 32 pixels gives 65
    // * 65536 + 32 = 4259872.
    const uint64_t key = (uint64_t(cp) << 16) | uint64_t(pixelSize & 0xFFFF);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    const stbtt_fontinfo& info = impl_->info;
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, float(pixelSize));
    int advance, bearing, x0, y0, x1, y1;
    stbtt_GetCodepointHMetrics(&info, int(cp), &advance, &bearing);
    stbtt_GetCodepointBitmapBox(&info, int(cp), scale, scale, &x0, &y0, &x1, &y1);
    Glyph glyph;
    glyph.advance = advance * scale;
    const int w = x1 - x0, h = y1 - y0;
    // Glyphs without an outline, such as a space, have an empty box and keep only their advance.
    if (w > 0 && h > 0) {
        int ax, ay;
        if (!Pack(w, h, ax, ay)) {
            Reset();
            if (!Pack(w, h, ax, ay)) return glyphs_[key] = glyph;  // larger than the atlas: not drawn
        }
        scratch_.resize(size_t(w) * h);
        stbtt_MakeCodepointBitmap(&info, scratch_.data(), w, h, w, scale, scale, int(cp));
        Picture& atlas = *atlas_;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) atlas.Pixel(ax + x, ay + y)[3] = scratch_[size_t(y) * w + x];
        ++atlas.version;
        const float size = float(atlas.width);
        glyph.offset = {float(x0), float(y0)};
        glyph.size = {float(w), float(h)};
        glyph.uv0 = {ax / size, ay / size};
        glyph.uv1 = {(ax + w) / size, (ay + h) / size};
    }
    return glyphs_[key] = glyph;
}

// Fills the atlas in shelves from left to right, each as tall as its tallest cell. A 20x30 glyph
// takes a 22x32 cell: the first lands at (1, 1) and moves shelfX_ to 22. False means the glyph can
// never fit or no shelf space is left; GetGlyph tells these apart by retrying after Reset.
bool Font::Pack(int w, int h, int& x, int& y) {
    const int size = atlas_->width;
    if (w + 2 * kPadding > size || h + 2 * kPadding > size) return false;
    if (shelfX_ + w + 2 * kPadding > size) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + 2 * kPadding > size) return false;
    x = shelfX_ + kPadding;
    y = shelfY_ + kPadding;
    shelfX_ += w + 2 * kPadding;
    shelfHeight_ = std::max(shelfHeight_, h + 2 * kPadding);
    return true;
}

void Font::Reset() {
    glyphs_.clear();
    Picture& atlas = *atlas_;
    for (size_t i = 0; i < atlas.rgba.size(); i += 4) atlas.rgba[i + 3] = 0;
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
}

}  // namespace engine::ui
