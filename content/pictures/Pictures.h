#pragma once
#include "engine/render/Picture.h"

#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace content {

// The game's pictures, drawn by code the first time each is asked for and kept after that.
// Shapes: "circle", "ring", "rounded_rect", "gradient", "panel", "dot".
// Buttons: "button", "button_green", "button_blue", "button_grey".
// Icons (white, to be tinted): "play", "home", "settings", "sound_on", "sound_off", "music_on",
// "music_off", "share", "skins", "gift", "back", "close", "video", "hand" (the first-run guide).
// Coloured: "coin", "diamond", "lock", "star", "prize_1" ... "prize_6", "wheel", "wheel_pointer",
// "progress_frame", "progress_fill". Backgrounds of the environments: "1" ... "6".
class Pictures {
public:
    // Null (and a log line) for a name that is not in the list.
    static engine::PicturePtr Get(std::string_view name);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
    // Pixels at each edge (left, bottom, right, top) that keep their size when the picture
    // is stretched as a sliced image; zero for pictures that are not meant to be sliced.
    static glm::vec4 SliceBorder(std::string_view name);
    // Where the prize of the wheel's segment i (0-5) sits: degrees clockwise from the top
    // of the unturned wheel.
    static float WheelPrizeAngle(int segment);
};

}  // namespace content
