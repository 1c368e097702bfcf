#pragma once

#include <memory>
#include <string>

#include "platform/Handles.h"
#include "render/GLCamera.h"
#include "render/TexturedRenderer.h"

namespace bench {

// A visible window of the game's size on the X display with the game's renderer over it.
class GameWindow {
public:
    static constexpr int Width = 1024;
    static constexpr int Height = 768;

    // Null with the reason when there is no X display or no GL context.
    static std::unique_ptr<GameWindow> Open(std::string& why);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    WindowHandle Handle() const { return window; }
    TexturedRenderer& Renderer() { return *renderer; }
    // Takes the window system's pending events, as the game's message pump would.
    void PumpEvents();

private:
    GameWindow() = default;
    WindowHandle window = nullptr;
    GLCamera camera;
    std::unique_ptr<TexturedRenderer> renderer;
};

}  // namespace bench
