#pragma once

#include <cstdint>
#include <vector>

#include "platform/Window.h"

// Opens the window a screenshot program draws in: on SDL's offscreen driver unless
// SDL_VIDEODRIVER names another, shown only then. Says why on stderr and returns null when
// there is no video or no window.
WindowHandle OpenShotWindow(const char* title, int width, int height);

// Reads the frame into `shot` (RGBA, rows bottom-up) as the next buffer swap shows it, until
// platform::SetSwapObserver({}) ends it.
void CaptureOnSwap(std::vector<std::uint8_t>& shot, int width, int height);
