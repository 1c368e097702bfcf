#pragma once

#include "platform/Messages.h"

namespace platform {

struct WindowSpec {
    const char* title = "";
    int x = 0;
    int y = 0;
    int width = 0;   // 0: the desktop's width
    int height = 0;  // 0: the desktop's height
    bool popup = false;      // borderless, covering the screen in the full-screen mode set before
    bool maximised = false;  // an overlapped window, maximised
    bool visible = true;
};

// Creates the window and delivers NcCreate (lparam = createParam) and then Create to its
// procedure before returning, as the game's window expects. Null when it cannot be made.
WindowHandle CreateAppWindow(const WindowSpec& spec, WindowProcedure procedure, void* createParam);
void DestroyAppWindow(WindowHandle window);

void SetWindowUserData(WindowHandle window, void* data);
void* GetWindowUserData(WindowHandle window);
WindowProcedure GetWindowProcedure(WindowHandle window);

// The size of the drawable area as it really is.
void GetClientSize(WindowHandle window, int& width, int& height);
bool HasInputFocus(WindowHandle window);
void ShowCursor(bool show);

// Starts the window system on the calling (main) thread; false when there is no display.
bool InitializeVideo();
void ShutdownVideo();

}  // namespace platform
