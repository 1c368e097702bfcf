/*
 * Creates the main window and answers its messages. Create tries the full-screen mode first and
 * passes its own object along with the window request; ViewWndProc attaches that pointer to the
 * window and from then on routes messages to HandleMessage. The create message starts the engine
 * thread at the real client size, and music events go on to the EngineThread object.
 */
#include "app/ViewWindow.h"

#include "app/EngineThread.h"
#include "app/MessagePump.h"
#include "app/facade/EngineFacade.h"
#include "platform/Display.h"
#include "platform/MainQueue.h"

ViewWindow::ViewWindow(WindowHandle parent, InstanceHandle instance, std::int32_t x, std::int32_t y,
                       std::int32_t width, std::int32_t height)
    : parent(parent), instance(instance), width(width), height(height), x(x), y(y)
{
}

platform::WindowSpec ViewWindow::SpecFor(bool full) const
{
    platform::WindowSpec spec;
    spec.title = "";
    spec.x = x;
    spec.y = y;
    spec.width = width;
    spec.height = height;
    spec.visible = true;
    // Popup and maximised exclude each other: true gives a popup of width x height, false a
    // maximised window.
    spec.popup = full;
    spec.maximised = !full;
    return spec;
}

WindowHandle ViewWindow::Create()
{
    fullScreen = platform::SystemDisplay().ChangeToFullScreen(width, height, 16);
    if (fullScreen)
        platform::ShowCursor(false);
    // The create message can arrive during this call, before hwnd is assigned, so HandleMessage
    // works with the handle it is given.
    hwnd = platform::CreateAppWindow(SpecFor(fullScreen), ViewWndProc, this);
    return hwnd;
}

std::intptr_t ViewWindow::HandleMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wparam,
                                        std::intptr_t lparam)
{
    switch (message) {
    case platform::msg::Create: {
        // The window is shown, maximised or switched by now: the engine runs at the size the
        // window really has. A switch the window system refused leaves a maximised window.
        if (fullScreen && !platform::IsFullScreen(window)) {
            // Undoes what Create assumed, so that IsFullScreen matches the real window and the
            // cursor hidden there comes back.
            fullScreen = false;
            platform::ShowCursor(true);
        }
        int startWidth = 0, startHeight = 0;
        platform::GetClientSize(window, startWidth, startHeight);
        if (EngineThread* engine = EngineFacade::Instance()->GetEngineThread())
            engine->Start(window, startWidth, startHeight);
        return platform::DefaultProcedure(window, message, wparam, lparam);
    }
    case platform::msg::Destroy:
    case platform::msg::Close:
        // Returns without the default procedure, so a close posts the quit but doesn't destroy the
        // window here.
        platform::MainQueue::Instance().PostQuit(0);
        return 0;
    case MusicEventMessage:
        if (EngineThread* engine = EngineFacade::Instance()->GetEngineThread())
            engine->OnNotify(static_cast<std::int32_t>(lparam));
        return 0;
    default:
        return platform::DefaultProcedure(window, message, wparam, lparam);
    }
}

std::intptr_t ViewWndProc(WindowHandle window, std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam)
{
    // In this message lparam is taken as the ViewWindow given to CreateAppWindow. A message that
    // finds no user data goes to the default procedure.
    if (message == platform::msg::NcCreate)
        platform::SetWindowUserData(window, reinterpret_cast<void*>(lparam));
    if (auto* view = static_cast<ViewWindow*>(platform::GetWindowUserData(window)))
        return view->HandleMessage(window, message, wparam, lparam);
    return platform::DefaultProcedure(window, message, wparam, lparam);
}
