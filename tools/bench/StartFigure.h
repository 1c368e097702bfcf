#pragma once

#include "tools/bench/BenchTable.h"
#include "tools/bench/Options.h"

namespace bench {

// From program start to the first frame shown: this program is started again as the game
// (StartChildMain) and reports the moment its first frame is presented.
Row MeasureStart(const Options& options, const char* self);

// The game's own entry with a watch on the first presented frame, which writes one byte to
// the descriptor and ends the process. Answers only when the game ended without a frame.
int StartChildMain(int reportDescriptor);

}  // namespace bench
