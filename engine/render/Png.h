#pragma once
#include "engine/render/Image.h"

#include <optional>
#include <string>

namespace engine {

// Writes an RGBA picture as a PNG file (rows top to bottom); false when it cannot.
bool WritePng(const std::string& path, const Image& image);
// Reads a PNG file as RGBA; nullopt when the file is missing or not a picture.
std::optional<Image> ReadPng(const std::string& path);
// The current GL read framebuffer as an RGBA picture, rows top to bottom. Needs a GL context.
Image ReadPixels(int width, int height);
// Drops the alpha channel: the 24-bit RGB bytes of a picture, rows top to bottom.
std::vector<uint8_t> ToRgb(const Image& image);

}  // namespace engine
