/*
 * Starts video and opens a window for the render programs, and copies a frame's pixels out at the
 * moment of a buffer swap.
 */
#include "tests/render/ShotWindow.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/GlContext.h"

WindowHandle OpenShotWindow(const char* title, int width, int height)
{
    // The final 0 keeps a driver the caller has already chosen. This has to come before video
    // starts, and the value is read again below to decide visibility.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!platform::InitializeVideo()) {
        std::fprintf(stderr, "no video\n");
        return nullptr;
    }
    platform::WindowSpec spec;
    spec.title = title;
    spec.width = width;
    spec.height = height;
    spec.visible = std::strcmp(std::getenv("SDL_VIDEODRIVER"), "offscreen") != 0;
    WindowHandle window = platform::CreateAppWindow(spec, nullptr, nullptr);
    if (!window)
        std::fprintf(stderr, "no window\n");
    return window;
}

void CaptureOnSwap(std::vector<std::uint8_t>& shot, int width, int height)
{
    // The observer holds shot by reference, so the vector must live until the observer is removed.
    platform::SetSwapObserver([&shot, width, height] {
        shot.assign(static_cast<std::size_t>(width) * height * 4, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, shot.data());
    });
}
