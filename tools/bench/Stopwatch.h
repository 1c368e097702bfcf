#pragma once

#include <chrono>

namespace bench {

// Wall-clock time since construction or the last restart.
class Stopwatch {
public:
    void Restart() { start = std::chrono::steady_clock::now(); }
    double Milliseconds() const
    {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

private:
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

}  // namespace bench
