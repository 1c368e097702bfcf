#pragma once

#include "tools/bench/BenchTable.h"
#include "tools/bench/Options.h"

namespace bench {

// Decoding every music track and mixing every effect at once, against their playing time.
Row MeasureAudio(const Options& options);

}  // namespace bench
