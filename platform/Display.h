#pragma once

#include <vector>

namespace platform {

struct DisplayMode {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
};

// The primary display: its modes, the desktop size and the full-screen change.
class Display {
public:
    // Every mode, in ascending order of size.
    virtual std::vector<DisplayMode> Modes() = 0;
    virtual void DesktopSize(int& width, int& height) = 0;
    // Whether the display offers full screen at exactly this size; the window makes the switch.
    virtual bool ChangeToFullScreen(int width, int height, int bitsPerPixel) = 0;
    virtual ~Display() = default;
};

// The real display (the window system); replaceable for tests.
Display& SystemDisplay();
void SetSystemDisplay(Display* display);  // null restores the real one

}  // namespace platform
