#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes RGBA pixels, rows bottom-up as OpenGL reads them, as an 8-bit RGBA PNG file, opaque
// whatever the pixels' alpha.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& bottomUpRgba);
