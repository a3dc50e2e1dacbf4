#pragma once
#include <string_view>

namespace engine::ui {

// A one-line banner across the top of the screen, above every other canvas and passing presses
// through, for a few seconds of real time; it survives scene changes. A new notice replaces
// the one shown.
void ShowNotice(std::string_view text, double seconds = 8.0);

// The object that shows the notice, named like this while it is on screen.
inline constexpr std::string_view kNoticeObjectName = "Notice";

}  // namespace engine::ui
