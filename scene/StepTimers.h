#pragma once

#include <cstdint>

// What both phase timers keep: the elapsed time and the duration in milliseconds, and
// whether the phase runs. Its owner advances the elapsed time; starting and testing are done
// by its users.
class PhaseTimer {
public:
    void Start(float ms);
    bool IsRunning() const { return running != 0; }
    void SetRunning(std::uint8_t value) { running = value; }
    float GetElapsed() const { return elapsed; }
    void SetElapsed(float ms) { elapsed = ms; }
    float GetDuration() const { return duration; }

protected:
    float elapsed = 0.0f;
    float duration = 0.0f;
    std::uint8_t running = 0;
};

// The reach phase of a step (and the renderer's fades): how far a timed phase has come.
class ProgressTimer : public PhaseTimer {
public:
    // elapsed / duration while below the duration; 1.0 (and stopped) from then on.
    float Progress();
};

// The hold phase of a step (and the ending's waits): whether a wait is over.
class Countdown : public PhaseTimer {
public:
    // True (and stopped) once the elapsed time has reached the duration.
    bool Expired();
};
