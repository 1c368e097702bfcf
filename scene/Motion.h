#pragma once

#include <cstdint>

// One motion of an entity: a translation along a direction or a rotation about a line, with
// its own clock. The motion controller carries it out; the entity's clock step advances it.
class Motion {
public:
    // -1 idle, 0 translate, 1 rotate, 2 translate until the end time, 3 rotate until it.
    void SetMode(std::int32_t value) { mode = value; }
    void SetSpeed(float value) { speed = value; }
    void SetAcceleration(float value) { acceleration = value; }
    // Moves the present time into the previous one (0 when t <= 0, a restart).
    void SetTime(float t);
    void SetEndTime(float value) { endTime = value; }
    // Stored normalised; a zero vector stays zero.
    void SetDirection(float x, float y, float z);
    void SetCentre(float x, float y, float z);
    void SetAxis(float x, float y, float z);
    // Idle with every number 0; direction, centre and axis are kept.
    void Stop();

    std::int32_t GetMode() const { return mode; }
    float GetSpeed() const { return speed; }
    float GetAcceleration() const { return acceleration; }
    float GetPreviousTime() const { return previousTime; }
    float GetTime() const { return time; }
    float GetEndTime() const { return endTime; }
    float GetDirection(std::int32_t i) const { return direction[i]; }
    float GetCentre(std::int32_t i) const { return centre[i]; }
    float GetAxis(std::int32_t i) const { return axis[i]; }

private:
    std::int32_t mode = -1;
    float speed = 0.0f;
    float acceleration = 0.0f;
    float previousTime = 0.0f;
    float time = 0.0f;
    float endTime = 0.0f;
    float direction[3] = {0.0f, 0.0f, 0.0f};
    float centre[3] = {0.0f, 0.0f, 0.0f};
    float axis[3] = {0.0f, 0.0f, 0.0f};
};
