#pragma once

#include "platform/Handles.h"

// A window for GL tests: SDL's offscreen driver unless another is set, shown only under a real
// display. Null when video can't start.
WindowHandle OpenTestWindow(const char* title, int width, int height);
