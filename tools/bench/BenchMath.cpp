/*
 * Holds the arithmetic and number formatting behind the benchmark's rows. Missing or unusable
 * input becomes NaN instead of an error, passes through the ratio as NaN, fails every goal and is
 * finally printed as n/a, so callers need no checks of their own along the way.
 */
#include "tools/bench/BenchMath.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numeric>

namespace bench {

namespace {
constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();
}

double Mean(const std::vector<double>& samples)
{
    if (samples.empty())
        return NotANumber;
    return std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
}

double Percentile(std::vector<double> samples, double percent)
{
    // The negated comparison also rejects a NaN percent, which a plain percent <= 0.0 would let
    // through.
    if (samples.empty() || !(percent > 0.0) || percent > 100.0)
        return NotANumber;
    const double count = static_cast<double>(samples.size());
    // The rank is rounded up; a tiny tolerance keeps 0.99 * 100 from becoming rank 100.0000001.
    std::size_t rank = static_cast<std::size_t>(std::ceil(percent / 100.0 * count - 1e-9));
    rank = std::clamp<std::size_t>(rank, 1, samples.size());
    // Only the wanted rank has to be in place, so a full sort is not needed. For five samples at
    // 50 percent the rank is ceil(2.5) = 3, found at index 2.
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(rank - 1), samples.end());
    return samples[rank - 1];
}

double Median(std::vector<double> samples)
{
    // Nearest rank does not average the middle pair: for 1, 2, 3 and 4 the median is 2.
    return Percentile(std::move(samples), 50.0);
}

double Ratio(double numerator, double denominator)
{
    if (!std::isfinite(numerator) || !std::isfinite(denominator) || !(denominator > 0.0))
        return NotANumber;
    return numerator / denominator;
}

bool Meets(double value, const Goal& goal)
{
    if (!std::isfinite(value))
        return false;
    switch (goal.compare) {
    case Goal::Compare::AtMost:
        return value <= goal.limit;
    case Goal::Compare::AtLeast:
        return value >= goal.limit;
    case Goal::Compare::Below:
        return value < goal.limit;
    }
    return false;
}

std::string FormatValue(double value, const char* unit)
{
    if (!std::isfinite(value))
        return "n/a";
    const double size = std::fabs(value);
    // The precision follows the size before rounding, so 9.999 still gets two decimals and prints
    // as 10.00.
    const int decimals = size >= 100.0 ? 0 : size >= 10.0 ? 1 : size >= 1.0 ? 2 : 3;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f%s%s", decimals, value, *unit ? " " : "", unit);
    return text;
}

std::string FormatLabelled(double value, const char* unit, const char* label)
{
    if (!std::isfinite(value))
        return "n/a";
    return FormatValue(value, unit) + " " + label;
}

}  // namespace bench
