/*
 * Checks the display first, then starts video, then creates the window, and any step that fails
 * leaves its reason in why and returns null.
 */
#include "tools/bench/GameWindow.h"

#include <cstdlib>
#include <cstring>

#include "platform/MainQueue.h"
#include "platform/Window.h"

namespace bench {

std::unique_ptr<GameWindow> GameWindow::Open(bool requireX, std::string& why)
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // An unset driver variable passes here; only a named driver other than x11 is refused.
    if (requireX && driver && std::strcmp(driver, "x11") != 0) {
        why = std::string("frames are timed on an X display, not the ") + driver + " driver";
        return nullptr;
    }
    if (requireX && !std::getenv("DISPLAY")) {
        why = "no X display (run under xvfb-run -a -s \"-screen 0 1024x768x24\")";
        return nullptr;
    }
    platform::MainQueue::Instance().AdoptCurrentThread();
    if (!platform::InitializeVideo()) {
        why = "the window system did not start";
        return nullptr;
    }
    // Owned before the window exists, so the early return below destroys it with a null handle,
    // which the destructor skips.
    std::unique_ptr<GameWindow> opened(new GameWindow);
    platform::WindowSpec spec;
    spec.title = "bench";
    spec.width = Width;
    spec.height = Height;
    opened->window = platform::CreateAppWindow(spec, nullptr, nullptr);
    if (!opened->window) {
        why = "no window";
        return nullptr;
    }
    return opened;
}

GameWindow::~GameWindow()
{
    if (window)
        platform::DestroyAppWindow(window);
}

void GameWindow::PumpEvents()
{
    platform::Message message;
    // The body is empty because messages are dropped; the loop ends once Peek finds none.
    while (platform::MainQueue::Instance().Peek(message)) {
    }
}

}  // namespace bench
