#pragma once

#include <cstdint>

#include "platform/Clock.h"

namespace bench {

// A clock the benchmark moves: by a fixed step before each gameplay step, or, while
// free-running, by that step at every reading (so that waits on it end).
class StepClock final : public platform::Clock {
public:
    static constexpr std::uint32_t StepMs = 15;

    std::uint32_t Milliseconds() override
    {
        if (freeRunning)
            now += StepMs;
        return now;
    }
    void Sleep(std::uint32_t milliseconds) override { now += milliseconds; }
    void Advance() { now += StepMs; }
    void SetFreeRunning(bool on) { freeRunning = on; }

private:
    std::uint32_t now = 1000;
    bool freeRunning = false;
};

}  // namespace bench
