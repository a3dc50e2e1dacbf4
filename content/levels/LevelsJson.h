#pragma once
#include <string_view>

namespace content::levels {

// The authored level table and round settings (JSON text, built into the game so that it
// ships on every platform without a file system).
std::string_view LevelsJson();

}  // namespace content::levels
