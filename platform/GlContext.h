#pragma once

#include <functional>
#include <memory>

#include "platform/Handles.h"

namespace platform {

// The depth and stencil sizes a window's pixel format is asked for, best first. The window
// system fixes a window's pixel format when the window is made (a format it cannot offer
// makes no window at all), so whoever makes a GL window tries each rung in turn.
struct PixelFormatRung {
    int depthBits;
    int stencilBits;
};
inline constexpr PixelFormatRung PixelFormatLadder[] = {{24, 8}, {16, 8}, {24, 0}, {16, 0}};
inline constexpr int PixelFormatRungCount = 4;

// Asks for 8-bit RGBA, double buffering and the given rung for the windows made from now on.
// False (and nothing asked) past the end of the ladder.
bool RequestPixelFormat(int rung);

// An OpenGL context over a window's pixel format. It is current on one thread at a time: the
// thread that creates it, or the one that last called MakeCurrent.
class GlContext {
public:
    enum class Status {
        Ready,
        NoPixelFormat,  // the window has no GL pixel format (or there is no window)
        CreateFailed,   // the window system refused the context
    };

    // Creates the context and makes it current on the calling thread; null with the reason
    // when it cannot be made.
    static std::unique_ptr<GlContext> Create(WindowHandle window, Status& status);

    // Releases the context from the calling thread (when current there) and deletes it.
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // False when the window is gone or the context is current on another thread.
    bool MakeCurrent();
    // Leaves no context current on the calling thread.
    void ReleaseCurrent();
    // Presents the back buffer of the window; a stopping point (platform/EndSignals.h).
    void SwapBuffers();

private:
    struct Native;
    explicit GlContext(std::unique_ptr<Native> native);
    std::unique_ptr<Native> native;
};

// Called on the presenting thread just before every swap; tests read the finished frame there.
// An empty function removes the observer.
void SetSwapObserver(std::function<void()> observer);

}  // namespace platform
