#pragma once

// Inside the platform layer only: the window system's objects behind a WindowHandle.
#include <SDL.h>

#include "platform/Messages.h"

struct PlatformWindow {
    SDL_Window* sdl = nullptr;
    platform::WindowProcedure procedure = nullptr;
    void* userData = nullptr;
    bool fullScreen = false;  // the display mode really switched for it
};

namespace platform {

SDL_Window* NativeWindow(WindowHandle window);
// The window an SDL window id belongs to; null for none of ours.
WindowHandle WindowFromNativeId(Uint32 id);
// Every window made and not destroyed (the first is the main window).
WindowHandle FirstWindow();

// Keeps the key snapshot and focus, and queues the messages, for one window-system event.
void TranslateWindowEvent(const SDL_Event& event);
// True for the drivers that show nothing and read no keys (offscreen, dummy).
bool DriverShowsNothing(const char* driver);

}  // namespace platform
