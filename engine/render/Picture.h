#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A picture in memory, 8-bit RGBA, rows top to bottom. Renderers upload it as a texture
// the first time it is drawn and again whenever `version` changes.
struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4
    uint32_t version = 0;

    Picture() = default;
    Picture(std::string n, int w, int h) : name(std::move(n)), width(w), height(h), rgba(size_t(w) * h * 4, 0) {}
    uint8_t* Pixel(int x, int y) { return &rgba[(size_t(y) * width + x) * 4]; }
    const uint8_t* Pixel(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

using PicturePtr = std::shared_ptr<Picture>;

}  // namespace engine
