#pragma once

#include <cstdint>

#include "app/facade/EngineInterface.h"
#include "platform/Window.h"

class ViewWindowBase {
public:
    virtual WindowHandle Create() { return nullptr; }
};

// The program's one window: full screen at the chosen size when the display allows it,
// a maximised window otherwise. Its creation starts the engine thread.
class ViewWindow final : public ViewWindowBase, public EngineInterface {
public:
    static constexpr const char* ClassName = "ui view wnd class";

    ViewWindow(WindowHandle parent, InstanceHandle instance, std::int32_t x, std::int32_t y, std::int32_t width,
               std::int32_t height);
    ~ViewWindow() override = default;

    WindowHandle Create() override;
    std::intptr_t HandleMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wparam,
                                std::intptr_t lparam);

    // The window's style for the outcome of the full-screen change.
    platform::WindowSpec SpecFor(bool fullScreen) const;
    bool IsFullScreen() const { return fullScreen; }

private:
    WindowHandle hwnd = nullptr;
    WindowHandle parent;
    InstanceHandle instance;
    std::int32_t width;
    std::int32_t height;
    std::int32_t x;
    std::int32_t y;
    bool fullScreen = false;
};

std::intptr_t ViewWndProc(WindowHandle window, std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam);
