#pragma once

#include <memory>
#include <string>

#include "platform/Handles.h"

namespace bench {

// A visible window of the game's size with a GL pixel format.
class GameWindow {
public:
    static constexpr int Width = 1024;
    static constexpr int Height = 768;

    // Null with the reason when there is no display. Frames are timed on an X display only:
    // elsewhere (SDL's offscreen driver) a present costs nothing.
    static std::unique_ptr<GameWindow> Open(bool requireX, std::string& why);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    WindowHandle Handle() const { return window; }
    // Takes the window system's pending events, as the game's message pump would.
    void PumpEvents();

private:
    GameWindow() = default;
    WindowHandle window = nullptr;
};

}  // namespace bench
