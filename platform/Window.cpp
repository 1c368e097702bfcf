/*
 * Makes, finds and closes the program's windows on top of SDL's video subsystem. CreateAppWindow
 * starts video if need be, settles the window's mode, style and size, enters it in a registry and
 * only then calls its procedure. The lookups by SDL id and by age read that registry, and
 * DestroyAppWindow takes the window out of it. ShutdownVideo closes whatever is still registered
 * before it stops SDL video, so handles are dead afterwards. One mutex guards the list, not the
 * windows it points to.
 */
#include "platform/Window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/Display.h"
#include "platform/GlContext.h"
#include "platform/NativeWindow.h"

namespace platform {

namespace {

std::mutex registryGuard;
// In order of creation, so the front is the oldest window still open.
std::vector<PlatformWindow*> registry;

}  // namespace

std::intptr_t DefaultProcedure(WindowHandle, std::uint32_t, std::uintptr_t, std::intptr_t)
{
    return 0;
}

bool DriverShowsNothing(const char* driver)
{
    if (!driver)
        return false;
    for (const char* blind : {"offscreen", "dummy", "evdev"})
        if (std::strcmp(driver, blind) == 0)
            return true;
    return false;
}

bool InitializeVideo()
{
    // SDL counts the starts of a subsystem. Returning early keeps repeated calls from adding to
    // the count, so one SDL_QuitSubSystem balances the start made here.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return true;
    // SIGINT and SIGTERM are the program's own (platform/EndSignals.h), not SDL's quit events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // A hint that is set but empty counts as not asked.
    const bool driverAsked = asked && *asked;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "No video driver could be started: %s\n", SDL_GetError());
        return false;
    }
    // A driver that shows nothing is taken only when asked for by name.
    if (!driverAsked && DriverShowsNothing(SDL_GetCurrentVideoDriver())) {
        std::fprintf(stderr, "No display to show the window on: set DISPLAY, or SDL_VIDEODRIVER to name a "
                             "video driver.\n");
        // Undoes the start. Otherwise the next call would find video running and answer true.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

VideoRelease ShutdownVideo()
{
    VideoRelease release;
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return release;
    std::vector<PlatformWindow*> open;
    {
        std::lock_guard<std::mutex> lock(registryGuard);
        // Works on a copy, because DestroyAppWindow erases from the registry and takes the same
        // non-recursive mutex.
        open = registry;
    }
    for (PlatformWindow* window : open) {
        // The window system keeps a display mode a program set after the program has gone.
        if (window->fullScreen && SDL_SetWindowFullscreen(window->sdl, 0) == 0)
            ++release.fullScreenLeft;
        DestroyAppWindow(window);
        ++release.windowsClosed;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return release;
}

namespace {

// Full screen in a display mode of exactly this size. The window system may refuse, or settle
// for a mode of another size; either way the window is left windowed and false is answered.
bool SwitchToFullScreen(SDL_Window* sdl, int width, int height)
{
    // Format and refresh rate stay zero, which leaves their choice to SDL.
    SDL_DisplayMode wanted{};
    wanted.w = width;
    wanted.h = height;
    if (SDL_SetWindowDisplayMode(sdl, &wanted) != 0 || SDL_SetWindowFullscreen(sdl, SDL_WINDOW_FULLSCREEN) != 0) {
        SDL_SetWindowFullscreen(sdl, 0);
        return false;
    }
    SDL_DisplayMode current{};
    // Success of the switch is not enough: asked for 640 by 480 and given 800 by 600, this goes
    // back to windowed and answers false.
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(sdl), &current) != 0 || current.w != width ||
        current.h != height) {
        SDL_SetWindowFullscreen(sdl, 0);
        return false;
    }
    return true;
}

// Maximises the window. A window manager does that in its own time: wait a little for the
// new size, unless the window already fills the usable area.
void Maximise(SDL_Window* sdl)
{
    int width = 0, height = 0;
    // The size before maximising is the baseline; any departure from it ends the wait below.
    SDL_GetWindowSize(sdl, &width, &height);
    SDL_MaximizeWindow(sdl);
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(sdl), &usable) != 0)
        return;
    // At most about 250 ms, looking every 5 ms or so; when the time is up the window is used at
    // whatever size it has.
    const Uint32 deadline = SDL_GetTicks() + 250;
    for (;;) {
        // The new size arrives as a window system event, so without pumping the loop could run to
        // its deadline. The events stay queued for later readers.
        SDL_PumpEvents();
        int nowWidth = 0, nowHeight = 0;
        SDL_GetWindowSize(sdl, &nowWidth, &nowHeight);
        if ((nowWidth >= usable.w && nowHeight >= usable.h) || nowWidth != width || nowHeight != height ||
            SDL_TICKS_PASSED(SDL_GetTicks(), deadline))
            return;
        SDL_Delay(5);
    }
}

}  // namespace

WindowHandle CreateAppWindow(const WindowSpec& spec, WindowProcedure procedure, void* createParam)
{
    if (!InitializeVideo())
        return nullptr;

    int width = spec.width;
    int height = spec.height;
    // One missing dimension is enough to pass both to DesktopSize.
    if (width <= 0 || height <= 0)
        SystemDisplay().DesktopSize(width, height);
    width = std::max(width, 1);
    height = std::max(height, 1);

    // Hidden at first, so that the mode switch and any change of border happen before the window
    // is seen.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (spec.popup)
        flags |= SDL_WINDOW_BORDERLESS;
    if (spec.maximised)
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_MAXIMIZED;

    // The pixel format is fixed when the window is made: take the first rung of the ladder
    // the display can give.
    SDL_Window* sdl = nullptr;
    for (int rung = 0; !sdl && RequestPixelFormat(rung); ++rung)
        sdl = SDL_CreateWindow(spec.title, spec.x, spec.y, width, height, flags);
    if (!sdl)
        return nullptr;

    const bool fullScreen = spec.popup && SwitchToFullScreen(sdl, width, height);
    bool maximised = spec.maximised;
    if (spec.popup && !fullScreen) {
        // The window was made borderless and not necessarily resizable, so it gets both traits of
        // an ordinary window before Maximise.
        SDL_SetWindowBordered(sdl, SDL_TRUE);
        SDL_SetWindowResizable(sdl, SDL_TRUE);
        maximised = true;
    }
    if (spec.visible) {
        SDL_ShowWindow(sdl);
        if (maximised)
            Maximise(sdl);
    }

    auto* window = new PlatformWindow{sdl, procedure, nullptr, fullScreen};
    {
        // Registered before the procedure runs, so lookups made from inside it find the window.
        // The lock ends with this block, since those lookups take it too.
        std::lock_guard<std::mutex> lock(registryGuard);
        registry.push_back(window);
    }
    if (procedure) {
        // The procedure's answers are not read, so it cannot call off the creation.
        procedure(window, msg::NcCreate, 0, reinterpret_cast<std::intptr_t>(createParam));
        procedure(window, msg::Create, 0, reinterpret_cast<std::intptr_t>(createParam));
    }
    return window;
}

void DestroyAppWindow(WindowHandle window)
{
    if (!window)
        return;
    {
        std::lock_guard<std::mutex> lock(registryGuard);
        // Leaves the list first, so no later lookup can return a window whose SDL window is gone.
        registry.erase(std::remove(registry.begin(), registry.end(), window), registry.end());
    }
    SDL_DestroyWindow(window->sdl);
    delete window;
}

void SetWindowUserData(WindowHandle window, void* data)
{
    if (window)
        window->userData = data;
}

void* GetWindowUserData(WindowHandle window)
{
    return window ? window->userData : nullptr;
}

WindowProcedure GetWindowProcedure(WindowHandle window)
{
    return window ? window->procedure : nullptr;
}

void GetClientSize(WindowHandle window, int& width, int& height)
{
    // A null window gives 0 by 0. The drawable size can exceed the window size on high-density
    // displays.
    width = height = 0;
    if (window)
        SDL_GL_GetDrawableSize(window->sdl, &width, &height);
}

bool IsFullScreen(WindowHandle window)
{
    return window && window->fullScreen;
}

bool HasInputFocus(WindowHandle window)
{
    return window && (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void ShowCursor(bool show)
{
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

bool IsCursorShown()
{
    // SDL_QUERY reads the state without changing it.
    return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

SDL_Window* NativeWindow(WindowHandle window)
{
    return window ? window->sdl : nullptr;
}

WindowHandle WindowFromNativeId(Uint32 id)
{
    std::lock_guard<std::mutex> lock(registryGuard);
    for (PlatformWindow* window : registry)
        if (SDL_GetWindowID(window->sdl) == id)
            return window;
    // The id of a window already destroyed ends here too.
    return nullptr;
}

WindowHandle FirstWindow()
{
    std::lock_guard<std::mutex> lock(registryGuard);
    return registry.empty() ? nullptr : registry.front();
}

}  // namespace platform
