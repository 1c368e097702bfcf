/*
 * Checks the two ways in which a controller's twelve flags get their values. PollInput reads bound
 * keys from a device, and Think asks a command source and lets the concrete controller map the
 * answer to flags; both replace the old flags, and both leave them alone when their source is
 * missing. A table then runs the same commands through three controllers to pin down how their
 * mappings differ.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/Keyboard.h"
#include "scene/CommandedFighterController.h"
#include "scene/Entity.h"
#include "scene/FighterController.h"
#include "scene/FreeMoveController.h"
#include "tests/scene/ControlFixtures.h"

namespace {

namespace key = platform::key;

// Gathers the raised flags into a set, so one comparison also catches flags that should have
// stayed down.
std::set<int> RaisedFlags(ActorControllerBase& controller)
{
    std::set<int> raised;
    for (int i = 0; i < Flag::Count; ++i) {
        if (controller.GetFlag(i))
            raised.insert(i);
    }
    return raised;
}

TEST(ControllerConstruction, StartsClearUnboundAndKeyDriven)
{
    FighterController controller;
    FakeKeys keys;
    // With every code reported as down, a slot that began with some code bound to it would be
    // raised by the poll.
    keys.everyCodeDown = true;
    controller.SetInputDevice(&keys);
    controller.PollInput();
    EXPECT_TRUE(RaisedFlags(controller).empty()) << "every slot starts unbound";
    EXPECT_FALSE(controller.IsCommandDriven());
    EXPECT_EQ(controller.GetCommandSource(), nullptr);
}

TEST(ControllerPoll, BoundSlotsFollowTheirKeysAndUnboundSlotsReadReleased)
{
    FighterController controller;
    FakeKeys keys;
    controller.SetInputDevice(&keys);
    controller.SetKey(0, key::W);
    controller.SetKey(1, key::S);
    controller.SetKey(8, key::Enter);
    controller.SetKey(11, key::P);

    // A is held but bound to no slot, so it must leave no trace.
    keys.Hold({key::W, key::Enter, key::A});
    controller.PollInput();
    EXPECT_EQ(RaisedFlags(controller), (std::set<int>{0, 8}));

    keys.Hold({key::P});
    controller.PollInput();
    EXPECT_EQ(RaisedFlags(controller), (std::set<int>{11})) << "a poll overwrites every flag";

    keys.everyCodeDown = true;
    controller.PollInput();
    EXPECT_EQ(RaisedFlags(controller), (std::set<int>{0, 1, 8, 11})) << "an unbound slot reads 0";
}

TEST(ControllerPoll, DeviceThatReportsNothingReadsAllReleased)
{
    FighterController controller;
    // The base device can be used as it is and reports no key. Flag 0 is raised beforehand so that
    // the poll has something to clear.
    InputDevice silent;
    controller.SetKey(0, key::W);
    controller.SetFlag(0, 1);
    controller.SetInputDevice(&silent);
    controller.PollInput();
    EXPECT_FALSE(controller.GetFlag(0));
}

TEST(ControllerPoll, WithoutADeviceTheFlagsStay)
{
    FighterController controller;
    controller.SetFlag(4, 1);
    controller.PollInput();
    EXPECT_EQ(RaisedFlags(controller), (std::set<int>{4}));
}

TEST(ControllerSlots, IndicesOutsideTheTwelveAreIgnored)
{
    FighterController controller;
    FakeKeys keys;
    keys.Hold({key::W});
    controller.SetInputDevice(&keys);
    // Valid slots are 0 to 11, so these are the nearest indices outside on either side. W is held,
    // so a binding that slipped into a real slot would raise a flag.
    controller.SetKey(-1, key::W);
    controller.SetKey(12, key::W);
    controller.SetFlag(-1, 1);
    controller.SetFlag(12, 1);
    EXPECT_FALSE(controller.GetFlag(-1));
    EXPECT_FALSE(controller.GetFlag(12));
    controller.PollInput();
    EXPECT_TRUE(RaisedFlags(controller).empty());
}

TEST(ControllerThink, WithoutASourceTheFlagsStay)
{
    CommandedFighterController controller;
    Entity entity;
    controller.SetFlag(2, 1);
    controller.Think(&entity);
    EXPECT_EQ(RaisedFlags(controller), (std::set<int>{2}));
}

TEST(ControllerThink, ClearsAllFlagsBeforeTheCommandsOwn)
{
    CommandedFighterController controller;
    ScriptedBrain brain;
    Entity entity;
    brain.command = Command::Back;
    controller.SetCommandSource(&brain);
    EXPECT_EQ(controller.GetCommandSource(), &brain);
    // Flag 10 is one that no command in the table below raises, so it goes down only if Think
    // clears the whole set.
    controller.SetFlag(10, 1);
    controller.SetFlag(0, 1);
    controller.Think(&entity);
    EXPECT_EQ(RaisedFlags(controller), (std::set<int>{1}));
    // The source is asked exactly once per Think, with the entity that was passed in.
    EXPECT_EQ(brain.decidedFor, (std::vector<Entity*>{&entity}));
}

// One command with the flags it must raise in the fighter and free-move controllers; an empty set
// means that the command is ignored.
struct CommandCase {
    std::int32_t command;
    std::set<int> fighterFlags;
    std::set<int> freeMoveFlags;
};

class CommandMapping : public testing::TestWithParam<CommandCase> {};

TEST_P(CommandMapping, EachControllerSetsItsFlagsForTheCommand)
{
    const CommandCase& c = GetParam();
    ScriptedBrain brain;
    brain.command = c.command;
    Entity entity;
    CommandedFighterController enemies;
    FreeMoveController freeMove;
    FighterController player;
    // One brain serves the three controllers, so differences in their flags come from their own
    // mappings.
    for (ActorControllerBase* controller : std::initializer_list<ActorControllerBase*>{&enemies, &freeMove, &player}) {
        controller->SetCommandSource(&brain);
        controller->Think(&entity);
    }
    EXPECT_EQ(RaisedFlags(enemies), c.fighterFlags);
    EXPECT_EQ(RaisedFlags(freeMove), c.freeMoveFlags);
    EXPECT_TRUE(RaisedFlags(player).empty()) << "the player's controller maps no command";
}

// The numbers do not map one to one: command 3 raises fighter flag 3 but command 4 raises flag 2,
// and command 7 raises 0, 4 and 5 there but just 7 in free move. Commands -1, 0 and 9 raise
// nothing, so unknown values are harmless, and 8 means something to the fighter alone.
INSTANTIATE_TEST_SUITE_P(Commands, CommandMapping,
                         testing::Values(CommandCase{-1, {}, {}}, CommandCase{0, {}, {}},
                                         CommandCase{1, {0}, {5}}, CommandCase{2, {1}, {6}},
                                         CommandCase{3, {3}, {4}}, CommandCase{4, {2}, {4, 5}},
                                         CommandCase{5, {4}, {4}}, CommandCase{6, {5}, {4, 5}},
                                         CommandCase{7, {0, 4, 5}, {7}}, CommandCase{8, {5}, {}},
                                         CommandCase{9, {}, {}}));

}  // namespace
