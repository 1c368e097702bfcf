#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Clock.h"
#include "platform/Handles.h"

class Camera;

// The one hidden 64 x 48 GL window of the test process (offscreen unless a driver is set).
inline constexpr int TestWidth = 64;
inline constexpr int TestHeight = 48;
WindowHandle TestWindow();

// A millisecond clock that moves only when told.
class ScriptedClock final : public platform::Clock {
public:
    std::uint32_t Milliseconds() override { return now; }
    void Sleep(std::uint32_t milliseconds) override { now += milliseconds; }
    std::uint32_t now = 0;
};

using Rgba = std::array<int, 4>;

// Keeps the last frame presented on this thread, read just before its swap.
class FrameCapture {
public:
    FrameCapture();
    ~FrameCapture();
    FrameCapture(const FrameCapture&) = delete;
    FrameCapture& operator=(const FrameCapture&) = delete;

    int Frames() const { return frames; }
    Rgba Pixel(int x, int y) const;
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }
    // The stencil value under the pixel, read with the colours.
    int Stencil(int x, int y) const;
    // True when every pixel of the last frame is within tolerance of the colour.
    bool AllPixelsNear(const Rgba& colour, int tolerance) const;

private:
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> stencil;
    int frames = 0;
};

// The view as the camera's fields describe it, computed without OpenGL:
// Rot(-angle1, axis1) * Rot(-angle2, axis2) * Translate(-eye).
void ComputedView(const Camera& camera, float* matrix16);
// The window position (x, y; origin bottom left) and depth of a world point under the camera's
// view, the current projection and viewport. Needs a current context.
std::array<double, 3> WindowPosition(Camera& camera, const float* point3);
// matrix * (point, 1), x y z.
std::array<float, 3> MapPoint(const float* matrix16, const float* point3);
