#pragma once

#include <cstdint>

namespace platform {

// The millisecond clock all game time comes from; it wraps like a 32-bit counter.
class Clock {
public:
    virtual std::uint32_t Milliseconds() = 0;
    // The real clock's sleep ends early once an end signal came, and is a stopping point
    // (platform/EndSignals.h).
    virtual void Sleep(std::uint32_t milliseconds) = 0;
    // Told of every frame presented on a window: the real clock ignores it.
    virtual void FramePresented() {}
    virtual ~Clock() = default;
};

Clock& SystemClock();
void SetSystemClock(Clock* clock);  // null restores the real one

// Ends the process at once with the code, flushing standard output first.
[[noreturn]] void ExitProcess(int code);

}  // namespace platform
