/*
 * Starts the timers and tests them; the test that finds the duration reached also clears the
 * running flag.
 */
#include "scene/StepTimers.h"

void PhaseTimer::Start(float ms)
{
    elapsed = 0.0f;
    duration = ms;
    running = 1;
}

float ProgressTimer::Progress()
{
    // A duration of 0 fails this test, so it is never divided by.
    if (elapsed < duration)
        return elapsed / duration;
    running = 0;
    return 1.0f;
}

bool Countdown::Expired()
{
    if (elapsed >= duration) {
        running = 0;
        return true;
    }
    return false;
}
