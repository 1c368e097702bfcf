/*
 * Checks how a set of raised flags becomes movement of a camera entity. The table-driven test
 * builds a camera with known axes, gives its move and turn records marker values, raises the flags
 * of one row, calls Apply once and then compares both records and the returned answer with the
 * row. Marker speeds, directions and clock times show whether a record was started along a new
 * axis, restarted with its old values or left alone. The last test takes the longer way in, from
 * bound keys through PollInput to the same flags.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Keyboard.h"
#include "scene/Entity.h"
#include "scene/FreeMoveController.h"
#include "tests/scene/ControlFixtures.h"

namespace {

// Axes apart from the world's, so that each move shows which axis it took.
const float Forward[3] = {0.0f, -0.6f, 0.8f};
const float Left[3] = {-1.0f, 0.0f, 0.0f};
// Unit length and at right angles to Forward: -0.6 * 0.8 + 0.8 * 0.6 = 0. Its z of 0.6 differs
// from Forward's 0.8, so one component is enough to tell the two apart.
const float Up[3] = {0.0f, 0.8f, 0.6f};
const float Kept[3] = {0.6f, 0.0f, 0.8f};  // a direction the record had before

enum class Along { None, Forward, Back, Up, Down, Left, Right };

// A row sets at most one of move and moveRestarted, because the test looks at move first and would
// not check the other. The same holds for turnSpeed and turnRestarted.
struct FreeMoveCase {
    const char* name;
    std::vector<int> flags;
    bool moveRunning;  // before the call
    bool turnRunning;
    // What Apply must return. It is not the same as "something started": the rows that begin a
    // turn with K held expect false.
    bool result;
    Along move;        // None: the move record is not started along an axis
    // The move record runs again from time 0 but keeps the speed and direction it had.
    bool moveRestarted;
    // The sign carries the direction: 0.3 turns left and -0.3 turns right, both about the same up
    // axis.
    float turnSpeed;   // 0: no turn started
    bool turnRestarted;
};

class FreeMoveApply : public testing::TestWithParam<FreeMoveCase> {
protected:
    FreeMoveApply()
    {
        camera.SetAxes(Forward, Left, Up);
        Motion& move = *camera.GetMoveMotion();
        // The marker speeds 0.7 and 0.2 differ from the 0.3 a newly started motion gets, so a
        // restart that overwrote them would show.
        move.SetSpeed(0.7f);
        move.SetDirection(Kept[0], Kept[1], Kept[2]);
        Motion& turn = *camera.GetTurnMotion();
        turn.SetSpeed(0.2f);
        turn.SetAxis(0.0f, 0.0f, 1.0f);
        // Both clocks stand at 250 before Apply, so a time of 0 afterwards can only come from a
        // restart, and 250 means the record was not touched.
        camera.AdvanceClocks(250);
    }

    Entity camera;
    FreeMoveController controller;
};

// A restart sets the mode, winds the clock back to 0 and makes the step end at 100. Move records
// use mode 2 and turn records mode 3.
void ExpectStepRestart(const Motion& record, int mode)
{
    EXPECT_EQ(record.GetMode(), mode);
    EXPECT_FLOAT_EQ(record.GetTime(), 0.0f);
    EXPECT_FLOAT_EQ(record.GetEndTime(), 100.0f);
}

// Rows with several flags fix the precedence. Flags 0 and 2 together move along Up and not Left,
// and flags 6 and 7 together restart the turn but leave the move alone.
TEST_P(FreeMoveApply, FirstMatchingFlagActs)
{
    const FreeMoveCase& c = GetParam();
    Motion& move = *camera.GetMoveMotion();
    Motion& turn = *camera.GetTurnMotion();
    // A running record is one whose mode is set. Setting the mode leaves the clock at 250, which
    // the rows that refuse a second start rely on.
    if (c.moveRunning)
        move.SetMode(2);
    if (c.turnRunning)
        turn.SetMode(3);
    for (int flag : c.flags)
        controller.SetFlag(flag, 1);

    EXPECT_EQ(controller.Apply(&camera), c.result);

    if (c.move != Along::None) {
        // Opposite moves share an axis and differ in sign. Back, for example, takes Forward with
        // -1 and expects (0, 0.6, -0.8); the negative zero this gives for x compares equal to
        // zero.
        const float* axis = c.move == Along::Forward || c.move == Along::Back ? Forward
                            : c.move == Along::Up || c.move == Along::Down  ? Up
                                                                            : Left;
        const float sign = c.move == Along::Forward || c.move == Along::Up || c.move == Along::Left ? 1.0f : -1.0f;
        ExpectStepRestart(move, 2);
        EXPECT_FLOAT_EQ(move.GetSpeed(), 0.3f);
        EXPECT_FLOAT_EQ(move.GetAcceleration(), 0.0f);
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(move.GetDirection(i), sign * axis[i]);
    } else if (c.moveRestarted) {
        ExpectStepRestart(move, 2);
        EXPECT_FLOAT_EQ(move.GetSpeed(), 0.7f) << "speed and direction are the brain's";
        EXPECT_FLOAT_EQ(move.GetDirection(2), Kept[2]);
    } else {
        // An untouched record keeps the mode from before the call: 2 if the row had it running,
        // otherwise -1, the mode of a record that was never started.
        EXPECT_EQ(move.GetMode(), c.moveRunning ? 2 : -1);
        EXPECT_FLOAT_EQ(move.GetTime(), 250.0f);
    }

    if (c.turnSpeed != 0.0f) {
        ExpectStepRestart(turn, 3);
        EXPECT_FLOAT_EQ(turn.GetSpeed(), c.turnSpeed);
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(turn.GetAxis(i), Up[i]) << "turns about the camera's up axis";
    } else if (c.turnRestarted) {
        ExpectStepRestart(turn, 3);
        EXPECT_FLOAT_EQ(turn.GetSpeed(), 0.2f);
        EXPECT_FLOAT_EQ(turn.GetAxis(2), 1.0f);
    } else {
        EXPECT_EQ(turn.GetMode(), c.turnRunning ? 3 : -1);
        EXPECT_FLOAT_EQ(turn.GetTime(), 250.0f);
    }
}

// Flags: 0 up arrow, 1 down, 2 left, 3 right, 4 K, 5 L, 6 and 7 set by commands.
INSTANTIATE_TEST_SUITE_P(
    FreeMove, FreeMoveApply,
    testing::Values(
        FreeMoveCase{"Nothing", {}, false, false, false, Along::None, false, 0, false},
        FreeMoveCase{"UpArrowMovesAlongUp", {0}, false, false, true, Along::Up, false, 0, false},
        FreeMoveCase{"UpArrowWithKMovesForward", {0, 4}, false, false, true, Along::Forward, false, 0, false},
        FreeMoveCase{"DownArrow", {1}, false, false, true, Along::Down, false, 0, false},
        FreeMoveCase{"DownArrowWithKMovesBack", {1, 4}, false, false, true, Along::Back, false, 0, false},
        FreeMoveCase{"UpBeforeLeft", {0, 2}, false, false, true, Along::Up, false, 0, false},
        FreeMoveCase{"KDoesNotBlockMoving", {0, 4, 5}, false, false, true, Along::Forward, false, 0, false},
        FreeMoveCase{"NoMoveWhileMoving", {0}, true, false, false, Along::None, false, 0, false},
        FreeMoveCase{"LeftArrowMovesSideways", {2}, false, false, true, Along::Left, false, 0, false},
        FreeMoveCase{"RightArrowMovesSideways", {3}, false, false, true, Along::Right, false, 0, false},
        FreeMoveCase{"LeftWithKTurnsAndAnswersFalse", {2, 4}, false, false, false, Along::None, false, 0.3f, false},
        FreeMoveCase{"RightWithKTurns", {3, 4}, false, false, false, Along::None, false, -0.3f, false},
        FreeMoveCase{"NoTurnWhileTurning", {2, 4}, false, true, false, Along::None, false, 0, false},
        FreeMoveCase{"KAndLRestartTheMove", {4, 5}, false, false, true, Along::None, true, 0, false},
        FreeMoveCase{"KAndLWhileMovingStillAnswerTrue", {4, 5}, true, false, true, Along::None, false, 0, false},
        FreeMoveCase{"KRestartsTheMove", {4}, false, false, true, Along::None, true, 0, false},
        FreeMoveCase{"KWhileMoving", {4}, true, false, false, Along::None, false, 0, false},
        FreeMoveCase{"LOnlyAsksForAReaim", {5}, false, false, true, Along::None, false, 0, false},
        FreeMoveCase{"RestartTurn", {6}, false, false, true, Along::None, false, 0, true},
        FreeMoveCase{"RestartTurnWhileTurning", {6}, false, true, false, Along::None, false, 0, false},
        FreeMoveCase{"RestartBoth", {7}, false, false, true, Along::None, true, 0, true},
        FreeMoveCase{"RestartBothMovesWhenTurning", {7}, false, true, true, Along::None, true, 0, false},
        FreeMoveCase{"RestartBothWhenBothRun", {7}, true, true, false, Along::None, false, 0, false},
        FreeMoveCase{"TurnRestartBeforeBoth", {6, 7}, false, false, true, Along::None, false, 0, true}),
    [](const testing::TestParamInfo<FreeMoveCase>& info) { return info.param.name; });

// Up arrow with K must arrive as flags 0 and 4, which move the camera forward. A lost K would give
// the plain up move and a z of 0.6 where 0.8 is expected.
TEST(FreeMoveKeys, ArrowBindingsReachTheirFlags)
{
    namespace key = platform::key;
    FreeMoveController controller;
    FakeKeys keys;
    // Each pair is a flag index and the key that raises it, in the order the controller's flags
    // are numbered.
    const int bindings[][2] = {{0, key::Up}, {1, key::Down}, {2, key::Left}, {3, key::Right}, {4, key::K}, {5, key::L}};
    for (const auto& binding : bindings)
        controller.SetKey(binding[0], binding[1]);
    controller.SetInputDevice(&keys);
    // The keys must be held before PollInput, since Apply works from the flags that the poll has
    // set.
    keys.Hold({key::Up, key::K});
    controller.PollInput();

    Entity camera;
    camera.SetAxes(Forward, Left, Up);
    ASSERT_TRUE(controller.Apply(&camera));
    EXPECT_FLOAT_EQ(camera.GetMoveMotion()->GetDirection(2), Forward[2]);
}

}  // namespace
