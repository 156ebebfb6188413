#pragma once
// Writes screenshots as PNG files.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

// RGBA8 pixels, row 0 at the top. False when the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace app
