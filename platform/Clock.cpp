/*
 * Supplies the steady clock behind SystemClock, unless SetSystemClock has put another in its
 * place, and the immediate process exit. The replacement is not owned, so it must outlive its use.
 */
#include "platform/Clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/EndSignals.h"

namespace platform {
namespace {

class SteadyClock final : public Clock {
public:
    std::uint32_t Milliseconds() override
    {
        const auto since = std::chrono::steady_clock::now().time_since_epoch();
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
        // Keeps the low 32 bits, so the count wraps to 0 after about 49.7 days.
        return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms));
    }
    // Cut short once an end signal came; a stopping point.
    void Sleep(std::uint32_t milliseconds) override
    {
        // Waiting in slices lets an end signal be noticed within about 10 ms: Sleep(25) waits 10,
        // 10 and 5.
        constexpr auto Slice = std::chrono::milliseconds(10);
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        for (auto now = std::chrono::steady_clock::now(); now < end && PendingEndSignal() == 0;
             now = std::chrono::steady_clock::now())
            std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(end - now, Slice));
        EndPoint();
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
    // _Exit runs no destructors or atexit handlers, so buffered output is written out by hand
    // first.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(code);
}

}  // namespace platform
