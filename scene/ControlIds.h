#pragma once

#include <cstdint>

// The twelve control flags of a controller; what a fighter does with each.
using ControlFlag = std::int32_t;

namespace Flag {
inline constexpr ControlFlag Forward = 0;
inline constexpr ControlFlag Back = 1;
inline constexpr ControlFlag TurnLeft = 2;
inline constexpr ControlFlag TurnRight = 3;
inline constexpr ControlFlag Punch = 4;  // with Kick: jump
inline constexpr ControlFlag Kick = 5;
inline constexpr ControlFlag Skip = 8;   // Enter
inline constexpr ControlFlag Quit = 10;  // Esc
inline constexpr ControlFlag Pause = 11; // P
inline constexpr std::int32_t Count = 12;
}  // namespace Flag

// The same flags as the free-move controller reads them for the camera.
namespace CameraFlag {
inline constexpr ControlFlag Forward = 0;      // along the up axis, or forward with Modifier
inline constexpr ControlFlag Back = 1;
inline constexpr ControlFlag Left = 2;         // along the side axis, or a turn with Modifier
inline constexpr ControlFlag Right = 3;
inline constexpr ControlFlag Modifier = 4;     // K; alone: restart the move record
inline constexpr ControlFlag Reaim = 5;        // L; with Modifier: restart the move and re-aim
inline constexpr ControlFlag RestartTurn = 6;  // set only by a command
inline constexpr ControlFlag RestartBoth = 7;  // set only by a command
}  // namespace CameraFlag

// What a brain tells a command-driven controller to do.
using BrainCommand = std::int32_t;

namespace Command {
inline constexpr BrainCommand None = 0;
inline constexpr BrainCommand Forward = 1;      // walk, or climb up
inline constexpr BrainCommand Back = 2;         // walk back, or climb down
inline constexpr BrainCommand TurnRight = 3;
inline constexpr BrainCommand TurnLeft = 4;
inline constexpr BrainCommand Punch = 5;
inline constexpr BrainCommand Kick = 6;         // the camera: restart the move and re-aim
inline constexpr BrainCommand JumpForward = 7;
inline constexpr BrainCommand AirKick = 8;      // a kick; a jump kick while jumping
}  // namespace Command
