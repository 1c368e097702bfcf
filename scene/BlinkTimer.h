#pragma once

#include <cstdint>

// The blinking of a dying or reviving fighter: visible for onMs, hidden for offMs, over and
// over for the duration, then the default visibility. Only Evaluate ends a blink.
class BlinkTimer {
public:
    void Start(float duration, float onMs, float offMs, std::uint8_t defaultVisible, std::uint8_t startHidden);
    // Updates and answers the visible flag for the present elapsed time.
    bool Evaluate();
    bool IsRunning() const { return running != 0; }
    float GetElapsed() const { return elapsed; }
    void SetElapsed(float ms) { elapsed = ms; }

private:
    float elapsed = 0.0f;
    float duration = 0.0f;
    float onMs = 0.0f;
    float offMs = 0.0f;
    std::uint8_t visible = 1;
    std::uint8_t defaultVisible = 1;
    std::uint8_t startHidden = 1;
    std::uint8_t running = 0;
};
