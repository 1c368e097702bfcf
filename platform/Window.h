#pragma once

#include "platform/Messages.h"

namespace platform {

struct WindowSpec {
    const char* title = "";
    int x = 0;
    int y = 0;
    int width = 0;   // 0: the desktop's width
    int height = 0;  // 0: the desktop's height
    bool popup = false;      // borderless, full screen in a display mode of its own size
    bool maximised = false;  // an overlapped window, maximised
    bool visible = true;
};

// Creates the window and delivers NcCreate (lparam = createParam) and then Create to its
// procedure before returning, as the game's window expects. The display mode is switched and
// the window shown and maximised first, so Create sees the size the window really has. A
// popup whose full-screen switch the window system refuses becomes a maximised window.
// Null when it cannot be made.
WindowHandle CreateAppWindow(const WindowSpec& spec, WindowProcedure procedure, void* createParam);
void DestroyAppWindow(WindowHandle window);

void SetWindowUserData(WindowHandle window, void* data);
void* GetWindowUserData(WindowHandle window);
WindowProcedure GetWindowProcedure(WindowHandle window);

// The size of the drawable area as it really is, in pixels.
void GetClientSize(WindowHandle window, int& width, int& height);
// True when the window covers the screen in a switched display mode.
bool IsFullScreen(WindowHandle window);
bool HasInputFocus(WindowHandle window);
void ShowCursor(bool show);
bool IsCursorShown();

// Starts the window system on the calling (main) thread; false, with the reason on stderr,
// when there is no display. A driver that shows nothing (offscreen, dummy) is taken only when
// SDL_VIDEODRIVER names it.
bool InitializeVideo();

// What ShutdownVideo gave back.
struct VideoRelease {
    int windowsClosed = 0;
    int fullScreenLeft = 0;  // windows taken out of their own display mode first
};
// Closes every window still open, giving back the display mode of one in full screen, and
// stops the window system.
VideoRelease ShutdownVideo();

}  // namespace platform
