#pragma once

#include <cstdint>

// The sound cue of one action: the effect the sound system plays when the action begins
// (again while it lasts when repeatable). Played is cleared when the action is left.
class StateSound {
public:
    StateSound(std::int32_t state, std::int32_t sound, std::uint8_t repeatable)
        : state(state), sound(sound), repeatable(repeatable)
    {
    }

    std::int32_t GetState() const { return state; }
    std::int32_t GetSound() const { return sound; }
    std::uint8_t IsRepeatable() const { return repeatable; }
    std::uint8_t IsPlayed() const { return played; }
    void SetPlayed(std::uint8_t value) { played = value; }

private:
    std::int32_t state;
    std::int32_t sound;
    std::uint8_t repeatable;
    std::uint8_t played = 0;
};
