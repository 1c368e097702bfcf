#pragma once

#include <cstdint>

// Creation flags of clip buffers and play flags.
namespace buffer_flag {
inline constexpr std::uint32_t Control3D = 0x10;  // placed around the listener; mono waves only, no pan
inline constexpr std::uint32_t ControlFrequency = 0x20;
inline constexpr std::uint32_t ControlPan = 0x40;
inline constexpr std::uint32_t ControlVolume = 0x80;
inline constexpr std::uint32_t ControlPositionNotify = 0x100;
inline constexpr std::uint32_t ControlEffects = 0x200;
inline constexpr std::uint32_t GetCurrentPosition2 = 0x10000;
}  // namespace buffer_flag

namespace play_flag {
inline constexpr std::uint32_t Looping = 0x1;
}  // namespace play_flag
