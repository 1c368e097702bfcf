/*
 * Turns the results of one step script run into table rows, without measuring anything itself. The
 * two time rows share BudgetRow, which expresses a time as how often it fits into the step budget.
 * The memory row compares the two heap readings taken during the run. A run that was not played
 * still yields its rows, with the reason as their note and no figure.
 */
#include "tools/bench/StepFigure.h"

#include <string>

namespace bench {

namespace {

constexpr double StepBudgetMs = 15.0;

// The ratio is budget over figure, so larger is better: a mean of 0.5 ms gives 15 / 0.5 = 30 and
// just meets a goal of 30.
Row BudgetRow(const char* name, double figureMs, double goal, const char* goalText, const StepScriptRun& run)
{
    Row row;
    row.name = name;
    row.goal = goalText;
    row.baseline = FormatLabelled(StepBudgetMs, "ms", "budget");
    if (!run.played) {
        row.note = run.why;
        return row;
    }
    row.figure = FormatValue(figureMs, "ms");
    row.ratio = Ratio(StepBudgetMs, figureMs);
    row.met = Meets(row.ratio, {Goal::Compare::AtLeast, goal});
    return row;
}

}  // namespace

std::vector<Row> StepRows(const StepScriptRun& run)
{
    // For an unplayed run stepMs may be empty when these figures are computed; BudgetRow then
    // ignores them.
    Row mean = BudgetRow("step mean", Mean(run.stepMs), 30.0, ">= 30x inside", run);
    Row p99 = BudgetRow("step p99", Percentile(run.stepMs, 99.0), 10.0, ">= 10x inside", run);
    if (run.played)
        mean.note = std::to_string(run.steps) + " steps" +
                    (run.firstVerdictStep >= 0 ? ", the section judged " + std::to_string(run.firstVerdict) +
                                                     " first at step " + std::to_string(run.firstVerdictStep)
                                               : std::string());
    return {mean, p99};
}

Row MemoryRow(const StepScriptRun& run, double peakMiB)
{
    Row row;
    row.name = "memory";
    row.goal = "no growth";
    row.baseline = FormatLabelled(peakMiB, "MiB", "peak");
    row.ratioUnit = "x";
    if (!run.played) {
        row.note = run.why;
        return row;
    }
    const HeapUse& first = run.heapAfterFirstHalf;
    const HeapUse& last = run.heapAfterLastHalf;
    // Without both readings the difference would be taken against a default of zero, so no verdict
    // is given.
    if (!first.read || !last.read) {
        row.note = "the allocator's report could not be read";
        return row;
    }
    // The steps run on the main thread. Other threads (the music stream, the sound and GL
    // drivers) allocate at their own pace, in real time; their arenas are shown, not judged.
    const double growthKiB = static_cast<double>(last.mainThread - first.mainThread) / 1024.0;
    row.figure = FormatValue(growthKiB, "KiB") + " growth";
    row.ratio = Ratio(static_cast<double>(last.mainThread), static_cast<double>(first.mainThread));
    // Judged on the growth, not on the ratio: 2048 more bytes are 2 KiB and fail, while an
    // unchanged or smaller heap passes.
    row.met = Meets(growthKiB, {Goal::Compare::AtMost, 0.0});
    const double othersKiB = static_cast<double>(last.otherThreads - first.otherThreads) / 1024.0;
    row.note = "growth: the stepping thread's heap in use (its arena and the blocks mapped on their own) after "
               "the last half of the steps less after the first half; other threads' arenas: " +
               FormatValue(othersKiB, "KiB") + " (they allocate in real time; a thread's first allocation makes its arena)";
    return row;
}

}  // namespace bench
