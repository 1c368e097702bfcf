#pragma once

#include <cstdint>
#include <memory>

#include "platform/Handles.h"

namespace platform {

// Key codes as the game numbers them (the keyboard's set-1 scan codes; extended keys have
// bit 7 set).
namespace key {
inline constexpr int Escape = 0x01;
inline constexpr int Enter = 0x1C;
inline constexpr int W = 0x11;
inline constexpr int S = 0x1F;
inline constexpr int A = 0x1E;
inline constexpr int D = 0x20;
inline constexpr int U = 0x16;
inline constexpr int I = 0x17;
inline constexpr int K = 0x25;
inline constexpr int L = 0x26;
inline constexpr int P = 0x19;
inline constexpr int Up = 0xC8;
inline constexpr int Left = 0xCB;
inline constexpr int Right = 0xCD;
inline constexpr int Down = 0xD0;
}  // namespace key

// A 256-byte key state, a key down when bit 0x80 of its byte is set.
inline constexpr int KeyCount = 256;

enum class ReadResult { Ok, Lost, Failed };

// The keyboard as one window sees it.
class KeyboardSource {
public:
    // Copies the state into out (256 bytes); Lost while the window has no input focus.
    virtual ReadResult Read(std::uint8_t* out) = 0;
    // Tries to take the keyboard again after a loss; Lost while it still cannot.
    virtual ReadResult Acquire() = 0;
    virtual ~KeyboardSource() = default;
};

// The window system's keyboard for this window; null when there is none.
std::unique_ptr<KeyboardSource> OpenKeyboard(WindowHandle window);

// The game's key code for a window-system scan code; -1 for keys the game has no code for.
int KeyCodeFromScancode(int scancode);

// Called on the main thread as window events arrive.
void NoteKeyEvent(int scancode, bool down);
void NoteFocus(WindowHandle window, bool focused);

}  // namespace platform
