#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Handles.h"
#include "tools/bench/Memory.h"

namespace bench {

// What one play of the step script gives.
struct StepScriptRun {
    bool played = false;
    std::string why;                  // why it was not played
    std::int64_t steps = 0;           // steps taken
    std::int64_t firstVerdictStep = -1;  // the first step that did not answer "go on"
    std::int32_t firstVerdict = 0;
    std::vector<std::array<float, 3>> startPositions;  // every object's, then the viewer's
    std::vector<std::array<float, 3>> positions;       // the same at the end
    std::vector<double> stepMs;       // each step's wall-clock time
    HeapUse heapAfterFirstHalf;       // the heap in use after the first half of the steps
    HeapUse heapAfterLastHalf;
};

// Prepares the busiest gameplay section in a fresh session and plays the script over it:
// the script's player keys, the brains with a fixed seed, 15 ms of game time a step, a
// renderer that draws nothing. The window gives the mission's renderer its context.
StepScriptRun PlayStepScript(WindowHandle window, int width, int height, std::int64_t steps);

}  // namespace bench
