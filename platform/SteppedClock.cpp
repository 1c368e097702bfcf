/*
 * Reads time from a counter; with advance-on-read set, a start of 1000 and step 15 first give
 * 1015.
 */
#include "platform/SteppedClock.h"

namespace platform {

SteppedClock::SteppedClock(std::uint32_t frameStepMs, std::uint32_t start) : frameStep(frameStepMs), now(start)
{
    SetSystemClock(this);
}

SteppedClock::~SteppedClock()
{
    SetSystemClock(nullptr);
}

std::uint32_t SteppedClock::Milliseconds()
{
    if (advanceOnRead)
        return now += frameStep;
    return now;
}

}  // namespace platform
