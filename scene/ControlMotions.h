#pragma once

class Motion;

// The motions the controllers start: steps of 100 ms that a held key or a repeated command
// restarts every frame, so the entity stops soon after it is let go.
namespace ControlMotion {

inline constexpr float StepMs = 100.0f;
inline constexpr float StepSpeed = 0.3f;  // units, or degrees, per millisecond

// Translation at speed along direction until the step ends (mode 2).
void StartStepMove(Motion& record, float speed, const float* direction);
// Rotation at speed about the line through the origin along axis until the step ends (mode 3).
void StartStepTurn(Motion& record, float speed, const float* axis);
// The record starts its step again in the given mode; speed, direction and axis are kept.
void RestartStep(Motion& record, int mode);

}  // namespace ControlMotion
