#include "tools/bench/FrameFigure.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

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

double CpuMilliseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// What one block of frames took: its rate, and the processor time a frame on the drawing
// thread and on all threads (the renderer's own among them). The processor times hold
// better than the rate on a busy machine.
struct Block {
    double fps = 0.0;
    double threadMs = 0.0;
    double processMs = 0.0;
};

Block MeasureBlock(const std::function<void()>& frame, int frames, GameWindow& window)
{
    const double thread = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
    const double process = CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
    Stopwatch watch;
    for (int i = 0; i < frames; ++i) {
        frame();
        window.PumpEvents();
    }
    Block block;
    block.fps = frames * 1000.0 / watch.Milliseconds();
    block.threadMs = (CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - thread) / frames;
    block.processMs = (CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - process) / frames;
    return block;
}

// "5.20 ms drawing thread, 48.6 ms all threads a frame"
std::string CpuNote(const std::vector<double>& thread, const std::vector<double>& process)
{
    if (thread.empty())
        return {};
    return FormatValue(Median(thread), "ms") + " drawing thread, " + FormatValue(Median(process), "ms") +
           " all threads";
}

// The machine's load beside its processors, which the rates depend on.
std::string LoadNote()
{
    double load[1] = {0.0};
    if (getloadavg(load, 1) != 1)
        return {};
    return "load average " + FormatValue(load[0], "") + " on " + std::to_string(sysconf(_SC_NPROCESSORS_ONLN)) +
           " processors";
}

}  // namespace

std::vector<Row> MeasureFrames(const Options& options, const FrameKinds& kinds, GameWindow& window)
{
    const int blocks = options.quick ? 1 : 7;
    const int frames = options.quick ? 10 : 60;
    const std::function<void()>* measured[] = {&kinds.bare, &kinds.withShadows, &kinds.withoutShadows};
    std::vector<double> rates[3], threadMs[3], processMs[3];

    // A first block of each warms the caches and the driver.
    for (const auto* frame : measured) {
        if (*frame)
            MeasureBlock(*frame, 10, window);
    }
    for (int block = 0; block < blocks; ++block) {
        for (int kind = 0; kind < 3; ++kind) {
            if (!*measured[kind])
                continue;
            const Block measuredBlock = MeasureBlock(*measured[kind], frames, window);
            rates[kind].push_back(measuredBlock.fps);
            threadMs[kind].push_back(measuredBlock.threadMs);
            processMs[kind].push_back(measuredBlock.processMs);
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
    else
        frame.note = "processor time a frame with shadows: " + CpuNote(threadMs[1], processMs[1]) + "; bare " + CpuNote(threadMs[0], processMs[0]) +
                     "; " + LoadNote();

    // The shadow pass's cost as the ratio of the frame times.
    Row shadow = ShadowRow();
    shadow.figure = FormatLabelled(shadows, "fps", "with");
    shadow.baseline = FormatLabelled(plain, "fps", "without");
    shadow.ratio = Ratio(plain, shadows);
    shadow.met = Meets(shadow.ratio, {Goal::Compare::AtMost, ShadowCostGoal});
    if (!kinds.withoutShadows)
        shadow.note = kinds.why;
    else
        shadow.note = "without shadows: " + CpuNote(threadMs[2], processMs[2]);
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
