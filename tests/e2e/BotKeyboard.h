#pragma once

#include <cstdint>
#include <memory>
#include <set>

#include "platform/Handles.h"
#include "platform/Keyboard.h"

// The window's keyboard as a test presses it: every press and release goes through the
// platform layer's key events as the window system's would, and a key pressed for one poll
// is let go right after the poll that read it.
class BotKeyboard final : public platform::KeyboardSource {
public:
    explicit BotKeyboard(WindowHandle window);

    platform::ReadResult Read(std::uint8_t* out) override;
    platform::ReadResult Acquire() override { return window->Acquire(); }

    // From the next poll on exactly these game key codes are down; the tapped ones only for
    // that poll.
    void Hold(const std::set<int>& held, const std::set<int>& tapped = {});
    int Reads() const { return reads; }

private:
    void Press(int code, bool down);

    WindowHandle handle;
    std::unique_ptr<platform::KeyboardSource> window;
    std::set<int> down;
    std::set<int> once;
    int reads = 0;
};
