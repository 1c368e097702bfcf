#pragma once

#include <string>
#include <vector>

namespace bench {

// The arithmetic mean; NaN for no samples.
double Mean(const std::vector<double>& samples);
// The nearest-rank percentile (0 < percent <= 100): the smallest sample with at least that
// share of the samples at or below it. NaN for no samples or a percent outside the range.
double Percentile(std::vector<double> samples, double percent);
double Median(std::vector<double> samples);
// numerator / denominator; NaN when either is not finite or the denominator is not positive.
double Ratio(double numerator, double denominator);

// What a goal compares and how.
struct Goal {
    enum class Compare { AtMost, AtLeast, Below };
    Compare compare = Compare::AtMost;
    double limit = 0.0;
};
// True when the value is finite and satisfies the goal.
bool Meets(double value, const Goal& goal);

// A value with its unit in about three significant digits: "0.213 ms", "87.4 fps", "1234 KiB";
// "n/a" when it is not finite.
std::string FormatValue(double value, const char* unit);
// FormatValue followed by a word ("330 fps bare"); just "n/a" when the value is not finite.
std::string FormatLabelled(double value, const char* unit, const char* label);

}  // namespace bench
