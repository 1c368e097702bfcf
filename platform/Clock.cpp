/*
 * Gives the time from the steady clock or from a replacement, which is not owned and must outlive
 * its use, and ends the process.
 */
#include "platform/Clock.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace platform {
namespace {

class SteadyClock final : public Clock {
public:
    std::uint32_t Milliseconds() override
    {
        const auto since = std::chrono::steady_clock::now().time_since_epoch();
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
        // Keeps the low 32 bits, which wrap after about 49.7 days; unsigned differences stay right
        // across the wrap.
        return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms));
    }
    void Sleep(std::uint32_t milliseconds) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

SteadyClock steadyClock;
std::atomic<Clock*> replacement{nullptr};

}  // namespace

Clock& SystemClock()
{
    Clock* clock = replacement.load();
    return clock ? *clock : steadyClock;
}

void SetSystemClock(Clock* clock)
{
    replacement.store(clock);
}

void ExitProcess(int code)
{
    // _Exit runs no destructors or exit handlers and need not flush, so the streams are flushed
    // first.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(code);
}

}  // namespace platform
