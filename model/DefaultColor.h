#pragma once

// The colour faces and polygons start with: 106/255, 108/255, 110/255, opaque.
inline constexpr float DefaultRed = 106.0f / 255.0f;
inline constexpr float DefaultGreen = 108.0f / 255.0f;
inline constexpr float DefaultBlue = 110.0f / 255.0f;
