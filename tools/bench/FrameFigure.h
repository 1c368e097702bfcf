#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/bench/BenchTable.h"
#include "tools/bench/GameWindow.h"
#include "tools/bench/Options.h"

namespace bench {

// The kinds of frame measured side by side; an empty function is a kind not available.
struct FrameKinds {
    std::function<void()> bare;           // clear and present
    std::function<void()> withShadows;    // a whole gameplay frame
    std::function<void()> withoutShadows; // the same without the shadow pass
    std::string why;                      // why the gameplay frames are missing
};

// Frames a second of each kind, measured in interleaved blocks; the frame and shadow rows.
std::vector<Row> MeasureFrames(const Options& options, const FrameKinds& kinds, GameWindow& window);

// The rows when there is no window to draw in.
std::vector<Row> FramesUnavailable(const std::string& why);

}  // namespace bench
