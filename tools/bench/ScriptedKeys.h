#pragma once

#include <cstdint>

#include "platform/Keyboard.h"

namespace bench {

// The player's keys as a fixed script of steps: walks, turns, hand beats, kicks and jumps in
// a repeating pattern. Never Esc or P.
class ScriptedKeys final : public platform::KeyboardSource {
public:
    // The step whose keys the next reads give.
    void SetStep(std::int64_t step) { current = step; }
    platform::ReadResult Read(std::uint8_t* out) override;
    platform::ReadResult Acquire() override { return platform::ReadResult::Ok; }

    // The key codes down in a step of the script, 0-terminated (at most three).
    static void KeysOf(std::int64_t step, int* codes4);

private:
    std::int64_t current = 0;
};

}  // namespace bench
