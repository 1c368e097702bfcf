#pragma once

#include "tools/bench/BenchTable.h"
#include "tools/bench/Options.h"

namespace bench {

// Loading every model and stage piece the mission loads against reading their bytes.
Row MeasureLoad(const Options& options);

}  // namespace bench
