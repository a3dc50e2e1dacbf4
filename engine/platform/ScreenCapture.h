#pragma once
#include <string>

namespace engine {

// Writes the last drawn frame as a PNG file, replacing any file of that name. False (logged)
// when nothing has been drawn (headless) or the file cannot be written.
bool SaveLastFrame(const std::string& path);

}  // namespace engine
