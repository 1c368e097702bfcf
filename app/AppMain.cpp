/*
 * Runs the main thread from window creation to teardown. AppMain picks a size, creates the window
 * and, if there is one, enters the pump loop, which goes round again after each reported exception
 * until a pass ends with no failure stored. The engine thread's failure is collected in that loop,
 * and only afterwards are the facade and the video released.
 */
#include "app/AppMain.h"

#include <cstdio>

#include "app/EngineFailure.h"
#include "app/ExceptionReport.h"
#include "app/MessagePump.h"
#include "app/ViewWindow.h"
#include "app/facade/EngineFacade.h"
#include "platform/EndSignals.h"
#include "platform/MainQueue.h"
#include "platform/Window.h"

void ChooseDisplaySize(platform::Display& display, int& width, int& height)
{
    int desktopWidth = 0, desktopHeight = 0;
    display.DesktopSize(desktopWidth, desktopHeight);
    width = height = 0;
    for (const platform::DisplayMode& mode : display.Modes()) {
        // Each match overwrites the one before, so with a 1920x1080 desktop and the modes
        // 1280x720, 1024x768 and 1920x1080 the result is 1024x768.
        if (mode.width != desktopWidth || mode.height != desktopHeight) {
            width = mode.width;
            height = mode.height;
        }
    }
}

void PumpWithHandlers(platform::MessageSource& source, WindowHandle owner)
{
    bool running = true;
    while (running) {
        try {
            MessagePump(source);
            // The engine thread stores its failure before it sets the finished flag, so the
            // failure is already here when the pump returns. Taking it empties the slot, which
            // lets the next round end the loop.
            if (std::exception_ptr failure = TakeEngineFailure())
                std::rethrow_exception(failure);
            running = false;
        } catch (...) {
            ReportException(std::current_exception(), owner);
        }
    }
}

int AppMain(InstanceHandle instance, InstanceHandle, const char*, int)
{
    platform::MainQueue::Instance().AdoptCurrentThread();
    WindowHandle window = nullptr;
    if (platform::InitializeVideo()) {
        int width = 0, height = 0;
        ChooseDisplaySize(platform::SystemDisplay(), width, height);
        if (ViewWindow* view = EngineFacade::Instance()->GetViewWindow(nullptr, instance, 0, 0, width, height))
            window = view->Create();
    }
    if (window)
        PumpWithHandlers(platform::MainQueue::Instance(), window);
    else
        std::printf("the window could not be created!\n");
    std::fflush(stdout);

    // Destroys every service on this thread, after the engine thread has ended.
    EngineFacade::DeleteInstance();
    const platform::VideoRelease release = platform::ShutdownVideo();
    if (const int signal = platform::PendingEndSignal()) {
        std::printf("Ended by signal %d: %d window(s) closed, %d left full screen.\n", signal, release.windowsClosed,
                    release.fullScreenLeft);
        std::fflush(stdout);
    }
    return 0;
}
