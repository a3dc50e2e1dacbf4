#pragma once
#include "engine/render/Color.h"

namespace engine { class Engine; }

namespace content {

// A scene that shows what the engine draws until the game's own scenes exist: pillars, a
// plank road that grows while the pointer (mouse, touch, Space or Enter) is held and tips
// over on release, spinning coins, a car leaving a trail, particles bursting on every press,
// and a title text. Registered as "Demo".
void RegisterDemoScene(engine::Engine& engine);

// Where the demo's known colours are, for checks of a screenshot: the background's top colour
// (the top-left corner of the screen shows nothing else), and the title's rectangle as
// fractions of the screen (x, y of the top-left corner, width, height).
constexpr engine::Color32 kDemoSkyTop{40, 60, 120, 255};
constexpr float kDemoTitleRect[4] = {0.1f, 0.06f, 0.8f, 0.08f};
constexpr engine::Color32 kDemoTitleColor{255, 255, 255, 255};

}  // namespace content
