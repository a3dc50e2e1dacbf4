/*
 * Saves and loads pictures as PNG through the stb libraries, whose implementations are compiled
 * here by the defines above their includes, and strips alpha for callers that want plain RGB
 * bytes.
 */
#include "engine/render/Png.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <cstring>

namespace engine {

bool WritePng(const std::string& path, const Picture& image) {
    // stb reads width * height * 4 bytes without knowing the buffer's size, so a short one is
    // refused.
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() < size_t(image.width) * image.height * 4)
        return false;
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
}

std::optional<Picture> ReadPng(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb convert every file to RGBA, which makes the copy below match in size.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) return std::nullopt;
    Picture image(path, w, h);
    std::memcpy(image.rgba.data(), data, image.rgba.size());
    stbi_image_free(data);
    return image;
}

std::vector<uint8_t> ToRgb(const Picture& image) {
    std::vector<uint8_t> rgb(size_t(image.width) * image.height * 3);
    for (size_t i = 0, n = size_t(image.width) * image.height; i < n; ++i)
        std::memcpy(&rgb[i * 3], &image.rgba[i * 4], 3);
    return rgb;
}

}  // namespace engine
