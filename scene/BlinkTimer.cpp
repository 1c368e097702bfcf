#include "scene/BlinkTimer.h"

#include <cmath>

void BlinkTimer::Start(float totalMs, float visibleMs, float hiddenMs, std::uint8_t visibleAfter,
                       std::uint8_t hiddenFirst)
{
    duration = totalMs;
    onMs = visibleMs;
    offMs = hiddenMs;
    defaultVisible = visibleAfter;
    startHidden = hiddenFirst;
    elapsed = 0.0f;
    visible = hiddenFirst == 0 ? 1 : 0;
    running = 1;
}

bool BlinkTimer::Evaluate()
{
    // The phase works on whole milliseconds. The truncated period is what is tested, so a
    // period below 1 ms ends the blink instead of dividing by zero. Doubles hold every
    // truncated value exactly and cannot overflow as an integer conversion could.
    const double period = std::trunc(static_cast<double>(onMs + offMs));
    if (running == 1 && elapsed <= duration && period != 0.0) {
        const double phase = std::fmod(std::trunc(static_cast<double>(elapsed)), period);
        if (startHidden == 0)
            visible = phase <= onMs ? 1 : 0;
        else
            visible = phase <= offMs ? 0 : 1;
    } else {
        visible = defaultVisible;
        running = 0;
    }
    return visible != 0;
}
