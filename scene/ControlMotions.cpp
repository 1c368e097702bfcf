/*
 * Fills a motion record for one short step, either a move or a turn, or rewinds the step it
 * already holds.
 */
#include "scene/ControlMotions.h"

#include "scene/Motion.h"

namespace ControlMotion {

void StartStepMove(Motion& record, float speed, const float* direction)
{
    record.SetSpeed(speed);
    record.SetAcceleration(0.0f);
    record.SetTime(0.0f);
    record.SetEndTime(StepMs);
    record.SetDirection(direction[0], direction[1], direction[2]);
    record.SetMode(2);
}

void StartStepTurn(Motion& record, float speed, const float* axis)
{
    record.SetSpeed(speed);
    record.SetAcceleration(0.0f);
    record.SetTime(0.0f);
    record.SetEndTime(StepMs);
    record.SetCentre(0.0f, 0.0f, 0.0f);
    record.SetAxis(axis[0], axis[1], axis[2]);
    record.SetMode(3);
}

// Rewinding before 100 ms have passed prolongs the motion: repeated every 16 ms it keeps going,
// and it ends 100 ms after the last restart.
void RestartStep(Motion& record, int mode)
{
    record.SetTime(0.0f);
    record.SetEndTime(StepMs);
    record.SetMode(mode);
}

}  // namespace ControlMotion
