/*
 * Checks the arithmetic that benchmark results go through, from samples to a judged and printed
 * figure. Where no meaningful number exists, the percentile, mean and ratio helpers must return
 * NaN. That NaN then has to fail a goal and print as n/a, so a failed measurement cannot pass for
 * a good one.
 */
#include "tools/bench/BenchMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace {

using bench::Goal;

// In the values 1 to n each value equals its own rank, so an expected percentile below is also the
// rank that was picked.
std::vector<double> OneTo(int n)
{
    std::vector<double> values(static_cast<std::size_t>(n));
    std::iota(values.begin(), values.end(), 1.0);
    return values;
}

TEST(BenchMath, PercentilesTakeTheNearestRank)
{
    struct Case {
        std::vector<double> samples;
        double percent;
        double expected;
    };
    // The rank is percent / 100 * count, rounded up: 99% of 10 samples gives 9.9, so the 10th. 99%
    // of 2000 is exactly 1980 and must not slip to 1981. The unsorted rows need ordering first:
    // 80% of five is rank 4 of 1, 3, 5, 7, 9, which is 7.
    const Case cases[] = {
        {OneTo(10), 50.0, 5.0},
        {OneTo(10), 10.0, 1.0},
        {OneTo(10), 99.0, 10.0},
        {OneTo(10), 100.0, 10.0},
        {OneTo(100), 99.0, 99.0},
        {OneTo(2000), 99.0, 1980.0},
        {{7.0}, 99.0, 7.0},
        {{9.0, 1.0, 5.0, 3.0, 7.0}, 50.0, 5.0},
        {{9.0, 1.0, 5.0, 3.0, 7.0}, 80.0, 7.0},
        {{0.2, 0.2, 0.2, 4.0}, 99.0, 4.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(bench::Percentile(c.samples, c.percent), c.expected)
            << c.samples.size() << " samples at " << c.percent;
}

// The accepted range excludes 0, which has no rank, and includes 100.
TEST(BenchMath, PercentilesOfNothingOrOutOfRangeAreNotNumbers)
{
    EXPECT_TRUE(std::isnan(bench::Percentile({}, 50.0)));
    EXPECT_TRUE(std::isnan(bench::Percentile(OneTo(5), 0.0)));
    EXPECT_TRUE(std::isnan(bench::Percentile(OneTo(5), 100.5)));
    EXPECT_TRUE(std::isnan(bench::Percentile(OneTo(5), NAN)));
    EXPECT_TRUE(std::isnan(bench::Mean({})));
}

TEST(BenchMath, MeanAndMedian)
{
    EXPECT_DOUBLE_EQ(bench::Mean({1.0, 2.0, 3.0, 4.0}), 2.5);
    EXPECT_DOUBLE_EQ(bench::Mean({0.25}), 0.25);
    EXPECT_DOUBLE_EQ(bench::Median({30.0, 10.0, 20.0}), 20.0);
}

TEST(BenchMath, RatiosNeedAPositiveFiniteBaseline)
{
    EXPECT_DOUBLE_EQ(bench::Ratio(3.0, 1.5), 2.0);
    EXPECT_DOUBLE_EQ(bench::Ratio(15.0, 0.5), 30.0);
    EXPECT_TRUE(std::isnan(bench::Ratio(3.0, 0.0)));
    EXPECT_TRUE(std::isnan(bench::Ratio(3.0, -1.0)));
    EXPECT_TRUE(std::isnan(bench::Ratio(NAN, 1.0)));
    // Plain division would give 0 here, which would read as a real ratio.
    EXPECT_TRUE(std::isnan(bench::Ratio(1.0, INFINITY)));
}

TEST(BenchMath, GoalsHoldAtTheirLimitExceptStrictOnes)
{
    struct Case {
        double value;
        Goal goal;
        bool met;
    };
    // NaN fails in either direction, even against a limit of -1. Infinity fails too, although it
    // is above 30, so a value must be finite before it is compared.
    const Case cases[] = {
        {2.0, {Goal::Compare::AtMost, 2.0}, true},
        {2.0001, {Goal::Compare::AtMost, 2.0}, false},
        {30.0, {Goal::Compare::AtLeast, 30.0}, true},
        {29.99, {Goal::Compare::AtLeast, 30.0}, false},
        {0.99, {Goal::Compare::Below, 1.0}, true},
        {1.0, {Goal::Compare::Below, 1.0}, false},
        {NAN, {Goal::Compare::AtMost, 2.0}, false},
        {NAN, {Goal::Compare::AtLeast, -1.0}, false},
        {INFINITY, {Goal::Compare::AtLeast, 30.0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bench::Meets(c.value, c.goal), c.met) << c.value << " against " << c.goal.limit;
}

TEST(BenchMath, ValuesPrintInAboutThreeDigits)
{
    struct Case {
        double value;
        const char* unit;
        const char* text;
    };
    const Case cases[] = {
        {0.21349, "ms", "0.213 ms"}, {3.14159, "s", "3.14 s"},   {87.44, "fps", "87.4 fps"},
        {1234.4, "KiB", "1234 KiB"}, {-12.0, "KiB", "-12.0 KiB"}, {2.0, "", "2.00"},
        {NAN, "ms", "n/a"},          {INFINITY, "x", "n/a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bench::FormatValue(c.value, c.unit), c.text);
    // The label follows a finite value only; otherwise unit and label are both dropped.
    EXPECT_EQ(bench::FormatLabelled(330.4, "fps", "bare"), "330 fps bare");
    EXPECT_EQ(bench::FormatLabelled(NAN, "fps", "bare"), "n/a");
}

}  // namespace
