#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "tools/bench/BenchMath.h"

namespace bench {

// One line of the table. The ratio, not the figure, is judged unless the goal says otherwise.
struct Row {
    std::string name;
    std::string figure;    // the figure measured, with its unit
    std::string baseline;  // what it is set against
    double ratio = NAN;    // NaN: no ratio
    std::string ratioUnit = "x";
    std::string goal;      // the goal in words, e.g. "<= 2x"
    bool met = false;
    std::string note;      // why a figure is missing; printed under the table
};

// The table with a header line, columns padded to their widest cell, the verdict ("met" or
// "missed") last on each line, and each row's note below it.
std::string FormatTable(const std::vector<Row>& rows);

}  // namespace bench
