#pragma once

#include <cstdint>

// The reach phase of a step (and the renderer's fades): how far a timed phase has come.
// Its owner advances the elapsed time; starting and testing are done by its users.
class ProgressTimer {
public:
    void Start(float ms);
    bool IsRunning() const { return running != 0; }
    void SetRunning(std::uint8_t value) { running = value; }
    float GetElapsed() const { return elapsed; }
    void SetElapsed(float ms) { elapsed = ms; }
    float GetDuration() const { return duration; }
    // elapsed / duration while below the duration; 1.0 (and stopped) from then on.
    float Progress();

private:
    float elapsed = 0.0f;
    float duration = 0.0f;
    std::uint8_t running = 0;
};

// The hold phase of a step (and the ending's waits): whether a wait is over.
class Countdown {
public:
    void Start(float ms);
    bool IsRunning() const { return running != 0; }
    void SetRunning(std::uint8_t value) { running = value; }
    float GetElapsed() const { return elapsed; }
    void SetElapsed(float ms) { elapsed = ms; }
    float GetDuration() const { return duration; }
    // True (and stopped) once the elapsed time has reached the duration.
    bool Expired();

private:
    float elapsed = 0.0f;
    float duration = 0.0f;
    std::uint8_t running = 0;
};
