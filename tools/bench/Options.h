#pragma once

namespace bench {

struct Options {
    bool quick = false;  // every row briefly: a check that the benchmark runs, not a measurement
};

}  // namespace bench
