#include <gtest/gtest.h>

#include "tests/support/StageView.h"

namespace {

// One kerb: the plane z = 0 over x 0..100, 25 high, the fighters on its -z side.
const DrawnWallFace Kerb{2, 0, 1, 0, 100, 0, 25};

struct ReachCase {
    const char* what;
    float centre[3], point[3];
    float beyond;
};

// A vertex counts by how far it lies beyond the face, in the face's span and height, where the
// line from its fighter's centre crosses the face within its span; never from behind the face,
// from below its foot, or for a fighter standing on a face's top.
TEST(WallReach, CountsOnlyVerticesThroughTheFace)
{
    const ReachCase cases[] = {
        {"a head lying through the kerb", {50, 60, -30}, {50, 10, 20}, 20},
        {"a head short of the kerb", {50, 60, -30}, {50, 10, -5}, 0},
        {"a head over the kerb's top", {50, 60, -30}, {50, 30, 20}, 0},
        {"an arm round the kerb's end", {130, 60, -30}, {95, 10, 10}, 0},
        {"an arm through the kerb near its end, from beyond the end", {105, 60, -40}, {90, 10, 20}, 20},
        {"an arm beside the kerb's span", {130, 60, -30}, {110, 10, 10}, 0},
        {"from behind the face", {50, 60, 30}, {50, 10, 40}, 0},
        {"from below its foot", {50, -20, -30}, {50, 10, 20}, 0},
        {"deeper than a wall can be", {50, 60, -30}, {50, 10, 200}, 0},
    };
    const WallReach reach({Kerb});
    for (const ReachCase& c : cases)
        EXPECT_FLOAT_EQ(reach.Beyond(c.centre, c.point), c.beyond) << c.what;
    // A cliff whose top is the floor the fighter stands on: what sinks into the floor beyond it
    // is hidden by the floor.
    const WallReach cliff({{2, 0, 1, 0, 100, -500, 0}});
    const float standing[3] = {50, WallReach::CentreHeight, -30}, sole[3] = {50, -8, 10};
    EXPECT_FLOAT_EQ(cliff.Beyond(standing, sole), 0);
    const float flying[3] = {50, 90, -30};
    EXPECT_FLOAT_EQ(cliff.Beyond(flying, sole), 10) << "a fighter in the air is not standing on it";
}

}  // namespace
