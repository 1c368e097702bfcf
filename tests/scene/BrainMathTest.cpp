/*
 * Checks the integer draw and the box test that brains decide with. The draw tests swap in
 * scripted numbers so that a result follows from one known value; one test uses the standard
 * source, which is seeded from the clock. The box test runs a shared check over a table of points
 * around a fixed centre.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "scene/BrainMath.h"
#include "tests/scene/ControlFixtures.h"

namespace {

TEST(RandomInRange, MapsTheSourceOntoTheRange)
{
    ScriptedRandom random({0, 9, 10, 23, 2147483647});
    EXPECT_EQ(RandomInRange(0, 9), 0);
    EXPECT_EQ(RandomInRange(0, 9), 9);
    EXPECT_EQ(RandomInRange(0, 9), 0);
    EXPECT_EQ(RandomInRange(5, 7), 7) << "23 mod 3 + 5";
    // The range holds 2^32 values, a width that would wrap to 0 in 32 bits and leave nothing to
    // divide by. Counted wider, the draw 2147483647 is added to -2147483648 and gives -1.
    EXPECT_EQ(RandomInRange(-2147483647 - 1, 2147483647), -1) << "the widest range does not overflow";
}

TEST(RandomInRange, OneValueAndReversedRangesGiveLow)
{
    ScriptedRandom random({7});
    // 7 mod 1 + 3 is 3: a range of one value still uses up a draw, which the count of 1 below
    // relies on.
    EXPECT_EQ(RandomInRange(3, 3), 3);
    EXPECT_EQ(RandomInRange(4, 1), 4);
    EXPECT_EQ(random.draws, 1) << "a reversed range draws nothing";
}

TEST(RandomInRange, StandardSourceRepeatsWithinOneSecond)
{
    // Reseeded from the calendar second on every call; retried when a second boundary falls between.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const std::time_t before = std::time(nullptr);
        const std::int32_t first = RandomInRange(0, 1000000);
        const std::int32_t second = RandomInRange(0, 1000000);
        if (std::time(nullptr) != before)
            continue;
        EXPECT_EQ(first, second);
        EXPECT_GE(first, 0);
        EXPECT_LE(first, 1000000);
        return;
    }
    FAIL() << "the clock never held still for two draws";
}

struct BoxCase {
    const char* name;
    float b[3];
    float half;
    bool within;
};

class WithinBox : public testing::TestWithParam<BoxCase> {};

TEST_P(WithinBox, StrictOnEveryAxis)
{
    const BoxCase& c = GetParam();
    const float a[3] = {100.0f, 50.0f, -20.0f};
    EXPECT_EQ(IsWithinBox(a, c.b, c.half), c.within);
}

// A half size of 0 accepts exact equality, which a plain strict 0 < 0 would reject. With 30 the
// limit itself is outside: 130 - 100 fails, 129.9 - 100 passes.
INSTANTIATE_TEST_SUITE_P(
    Box, WithinBox,
    testing::Values(BoxCase{"ZeroHalfEqual", {100, 50, -20}, 0, true},
                    BoxCase{"ZeroHalfAnyDifference", {100, 50, -20.001f}, 0, false},
                    BoxCase{"Centre", {100, 50, -20}, 30, true},
                    BoxCase{"JustInsideEveryAxis", {129.9f, 20.1f, 9.9f}, 30, true},
                    BoxCase{"ExactlyHalfOnX", {130, 50, -20}, 30, false},
                    BoxCase{"ExactlyHalfBelowOnY", {100, 20, -20}, 30, false},
                    BoxCase{"ExactlyHalfOnZ", {100, 50, 10}, 30, false},
                    BoxCase{"OutsideOnOneAxisOnly", {100, 50, 200}, 30, false}),
    [](const testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

}  // namespace
