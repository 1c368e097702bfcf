#pragma once

#include <cstdint>

// What one gameplay step or its overlay hook reports to the gameplay loop.
using FrameStatus = std::int32_t;

namespace Frame {
inline constexpr FrameStatus GoOn = 0;
inline constexpr FrameStatus Cleared = 1;   // the mission goes on to the next section
inline constexpr FrameStatus GameOver = 2;  // the game-over screen, then the mission ends
inline constexpr FrameStatus Quit = 4;      // Esc: the quit question decides
}  // namespace Frame
