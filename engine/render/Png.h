#pragma once
#include "engine/render/Picture.h"

#include <optional>
#include <string>

namespace engine {

// Writes an RGBA picture as a PNG file (rows top to bottom); false when it cannot.
bool WritePng(const std::string& path, const Picture& image);
// Reads a PNG file as RGBA; nullopt when the file is missing or not a picture.
std::optional<Picture> ReadPng(const std::string& path);
// Drops the alpha channel: the 24-bit RGB bytes of a picture, rows top to bottom.
std::vector<uint8_t> ToRgb(const Picture& image);

}  // namespace engine
