/*
 * Requests window pixel formats and wraps an OpenGL context over a window. RequestPixelFormat has
 * to run before the window is made; Create then makes a context for that window and leaves it
 * current on the calling thread. SwapBuffers passes the stopping point, runs the swap observer,
 * swaps, and then tells the system clock.
 */
#include "platform/GlContext.h"

#include <mutex>

#include "platform/Clock.h"
#include "platform/EndSignals.h"
#include "platform/NativeWindow.h"

namespace platform {

namespace {

std::mutex observerGuard;
std::function<void()> swapObserver;

}  // namespace

bool RequestPixelFormat(int rung)
{
    if (rung < 0 || rung >= PixelFormatRungCount)
        return false;
    // SDL keeps these attributes globally and reads them when a window is created, so they do not
    // change a window that already exists.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, PixelFormatLadder[rung].depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, PixelFormatLadder[rung].stencilBits);
    return true;
}

// The window is kept by id: at teardown it may already be gone, and an id then finds nothing.
struct GlContext::Native {
    Uint32 windowId = 0;
    SDL_GLContext context = nullptr;

    SDL_Window* Window() const { return SDL_GetWindowFromID(windowId); }
};

GlContext::GlContext(std::unique_ptr<Native> made) : native(std::move(made)) {}

std::unique_ptr<GlContext> GlContext::Create(WindowHandle window, Status& status)
{
    SDL_Window* sdl = NativeWindow(window);
    if (!sdl || (SDL_GetWindowFlags(sdl) & SDL_WINDOW_OPENGL) == 0) {
        status = Status::NoPixelFormat;
        return nullptr;
    }
    // SDL makes the new context current on this thread.
    SDL_GLContext context = SDL_GL_CreateContext(sdl);
    if (!context) {
        status = Status::CreateFailed;
        return nullptr;
    }
    // Synchronised presentation where the driver offers it; its absence is no error.
    SDL_GL_SetSwapInterval(1);
    auto native = std::make_unique<Native>();
    native->windowId = SDL_GetWindowID(sdl);
    native->context = context;
    status = Status::Ready;
    return std::unique_ptr<GlContext>(new GlContext(std::move(native)));
}

GlContext::~GlContext()
{
    // Unbinds only when this context is the one current here, so another context bound on this
    // thread stays bound.
    if (SDL_GL_GetCurrentContext() == native->context)
        SDL_GL_MakeCurrent(native->Window(), nullptr);
    SDL_GL_DeleteContext(native->context);
}

bool GlContext::MakeCurrent()
{
    SDL_Window* sdl = native->Window();
    return sdl && SDL_GL_MakeCurrent(sdl, native->context) == 0;
}

void GlContext::ReleaseCurrent()
{
    if (SDL_GL_GetCurrentContext() == native->context)
        SDL_GL_MakeCurrent(native->Window(), nullptr);
}

void GlContext::SwapBuffers()
{
    EndPoint();
    // A frame for a window that is gone is dropped: neither the observer nor the clock hears of
    // it.
    SDL_Window* sdl = native->Window();
    if (!sdl)
        return;
    // Copied out so that the observer runs without the lock and may itself call SetSwapObserver.
    std::function<void()> observer;
    {
        std::lock_guard<std::mutex> lock(observerGuard);
        observer = swapObserver;
    }
    // Must come before the swap, which leaves the back buffer's contents undefined.
    if (observer)
        observer();
    SDL_GL_SwapWindow(sdl);
    SystemClock().FramePresented();
}

void SetSwapObserver(std::function<void()> observer)
{
    std::lock_guard<std::mutex> lock(observerGuard);
    swapObserver = std::move(observer);
}

}  // namespace platform
