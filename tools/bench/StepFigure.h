#pragma once

#include <vector>

#include "tools/bench/BenchTable.h"
#include "tools/bench/StepScript.h"

namespace bench {

// The step's mean and 99th percentile against the 15 ms step budget.
std::vector<Row> StepRows(const StepScriptRun& run);
// Peak resident memory and the stepping thread's heap growth from the first half of the steps to
// the last, with the other threads' change beside it.
Row MemoryRow(const StepScriptRun& run, double peakMiB);

}  // namespace bench
