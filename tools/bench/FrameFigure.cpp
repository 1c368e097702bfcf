#include "tools/bench/FrameFigure.h"

#include <cmath>

#include "tools/bench/Stopwatch.h"

namespace bench {

namespace {

constexpr double FrameGoalFps = 67.0;
constexpr double ShadowCostGoal = 2.0;

Row FrameRow()
{
    Row row;
    row.name = "frame";
    row.goal = ">= 67 fps";
    row.ratioUnit = "x bare";
    return row;
}

Row ShadowRow()
{
    Row row;
    row.name = "shadows";
    row.goal = "<= 2x";
    return row;
}

// Frames a second of one block.
double BlockRate(const std::function<void()>& frame, int frames, GameWindow& window)
{
    Stopwatch watch;
    for (int i = 0; i < frames; ++i) {
        frame();
        window.PumpEvents();
    }
    return frames * 1000.0 / watch.Milliseconds();
}

}  // namespace

std::vector<Row> MeasureFrames(const Options& options, const FrameKinds& kinds, GameWindow& window)
{
    const int blocks = options.quick ? 1 : 7;
    const int frames = options.quick ? 10 : 60;
    const std::function<void()>* measured[] = {&kinds.bare, &kinds.withShadows, &kinds.withoutShadows};
    std::vector<double> rates[3];

    // A first block of each warms the caches and the driver.
    for (const auto* frame : measured) {
        if (*frame)
            BlockRate(*frame, 10, window);
    }
    for (int block = 0; block < blocks; ++block) {
        for (int kind = 0; kind < 3; ++kind) {
            if (*measured[kind])
                rates[kind].push_back(BlockRate(*measured[kind], frames, window));
        }
    }
    const double bare = Median(rates[0]);
    const double shadows = Median(rates[1]);
    const double plain = Median(rates[2]);

    Row frame = FrameRow();
    frame.figure = FormatValue(shadows, "fps");
    frame.baseline = FormatLabelled(bare, "fps", "bare");
    frame.ratio = Ratio(shadows, bare);
    frame.met = Meets(shadows, {Goal::Compare::AtLeast, FrameGoalFps});
    if (!kinds.withShadows)
        frame.note = kinds.why;

    // The shadow pass's cost as the ratio of the frame times.
    Row shadow = ShadowRow();
    shadow.figure = FormatLabelled(shadows, "fps", "with");
    shadow.baseline = FormatLabelled(plain, "fps", "without");
    shadow.ratio = Ratio(plain, shadows);
    shadow.met = Meets(shadow.ratio, {Goal::Compare::AtMost, ShadowCostGoal});
    if (!kinds.withoutShadows)
        shadow.note = kinds.why;
    return {frame, shadow};
}

std::vector<Row> FramesUnavailable(const std::string& why)
{
    Row frame = FrameRow();
    frame.note = why;
    Row shadow = ShadowRow();
    shadow.note = why;
    return {frame, shadow};
}

}  // namespace bench
