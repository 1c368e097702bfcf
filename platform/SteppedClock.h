#pragma once

#include <atomic>
#include <cstdint>

#include "platform/Clock.h"

namespace platform {

// A clock that runs on the program's own work instead of the wall: every presented frame
// advances it by the frame step and a sleep by its length, without sleeping; optionally every
// reading advances it too, so that a wait that reads the clock without drawing still ends.
// Installed as the system clock for its lifetime.
class SteppedClock final : public Clock {
public:
    static constexpr std::uint32_t DefaultStepMs = 15;

    explicit SteppedClock(std::uint32_t frameStepMs = DefaultStepMs, std::uint32_t start = 1000);
    ~SteppedClock() override;
    SteppedClock(const SteppedClock&) = delete;
    SteppedClock& operator=(const SteppedClock&) = delete;

    std::uint32_t Milliseconds() override;
    void Sleep(std::uint32_t milliseconds) override { now += milliseconds; }
    void FramePresented() override { now += frameStep; }

    // Moves the clock on by one frame step, for runs that step without presenting.
    void Advance() { now += frameStep; }
    // While on, each reading first advances the clock by one frame step.
    void SetAdvanceOnRead(bool on) { advanceOnRead = on; }

private:
    const std::uint32_t frameStep;
    std::atomic<std::uint32_t> now;
    std::atomic<bool> advanceOnRead{false};
};

}  // namespace platform
