#pragma once
#include <glm/vec4.hpp>

#include <cstdint>

namespace engine {

// Colour as four floats in 0-1.
using Color = glm::vec4;

// 8-bit RGBA colour.
struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    Color ToColor() const { return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); }
    bool operator==(const Color32&) const = default;
};

}  // namespace engine
