/*
 * Opens a window for GL tests, settling SDL's video driver before video starts.
 */
#include "tests/support/TestWindow.h"

#include <cstdlib>
#include <cstring>

#include "platform/Window.h"

WindowHandle OpenTestWindow(const char* title, int width, int height)
{
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!platform::InitializeVideo())
        return WindowHandle{};
    platform::WindowSpec spec;
    spec.title = title;
    spec.width = width;
    spec.height = height;
    spec.visible = std::strcmp(std::getenv("SDL_VIDEODRIVER"), "offscreen") != 0;
    return platform::CreateAppWindow(spec, nullptr, nullptr);
}
