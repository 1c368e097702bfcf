/*
 * Checks EntityBody::SetAction, which decides whether an action starts from step 0 with its timers
 * stopped or goes on where it was, along with the state and sound tables, the step slots of a
 * state and the two ways to build a step. The switch tests share a body that has a walk and a
 * punch. The table sets actions, plants a step and running timers, sets more actions and reads
 * what survived; single tests then follow a held walk, the cues and the posed steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "scene/ActionState.h"
#include "scene/ActionStep.h"
#include "scene/EntityBody.h"
#include "scene/StateSound.h"

namespace {

// A body with a held four-step walk (0), a one-shot hand beat (1) and cues for both.
class ActionBody {
public:
    ActionBody() : walkCue(0, 5, 0), punchCue(1, 6, 0)
    {
        for (int i = 0; i < 4; ++i)
            steps.push_back(std::make_unique<ActionStep>(0, i, 50, 0));
        // A new state is one-shot, so walk has to be marked as held; punch keeps the default.
        walk.SetOneShot(0);
        walk.AllocSteps(4);
        for (int i = 0; i < 4; ++i)
            walk.SetStep(i, steps[i].get());
        punch.AllocSteps(1);
        punch.SetStep(0, steps[0].get());
        body.SetState(0, &walk);
        body.SetState(1, &punch);
        body.SetStateSound(0, &walkCue);
        body.SetStateSound(1, &punchCue);
    }

    // Puts the body in a running step of `id`, as the motion controller leaves it.
    void PlayInto(ActionId id, int stepIndex)
    {
        body.SetAction(id);
        body.SetStepIndex(stepIndex);
        body.GetReachTimer()->Start(50);
        body.GetHoldTimer()->Start(20);
    }

    // Declared first and so destroyed last: the states are given bare pointers to these steps, and
    // the body bare pointers to the states and cues.
    std::vector<std::unique_ptr<ActionStep>> steps;
    ActionState walk, punch;
    StateSound walkCue, punchCue;
    EntityBody body;
};

struct SwitchCase {
    const char* name;
    std::vector<ActionId> before;  // actions set before the played step
    int stepIndex;                 // the step the last of them is in
    std::vector<ActionId> then;    // actions set afterwards
    // Expected once the actions in then are set; -1 stands for no action.
    ActionId action, previous;
    int expectedStep;
    bool timersRunning;
    bool hasState;
};

class SwitchTable : public testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchTable, RestartsOnlyWhereTheRulesSay)
{
    const SwitchCase& c = GetParam();
    ActionBody fixture;
    EntityBody& body = fixture.body;
    for (ActionId id : c.before)
        body.SetAction(id);
    // Planted after the first actions, because entering a state may itself reset the step and stop
    // the timers.
    body.SetStepIndex(c.stepIndex);
    body.GetReachTimer()->Start(50);
    body.GetReachTimer()->SetElapsed(30);
    body.GetHoldTimer()->Start(20);
    for (ActionId id : c.then)
        body.SetAction(id);

    EXPECT_EQ(body.GetAction(), c.action);
    EXPECT_EQ(body.GetPreviousAction(), c.previous);
    EXPECT_EQ(body.GetStepIndex(), c.expectedStep);
    EXPECT_EQ(body.GetReachTimer()->IsRunning(), c.timersRunning);
    EXPECT_EQ(body.GetHoldTimer()->IsRunning(), c.timersRunning);
    EXPECT_EQ(body.GetReachTimer()->GetElapsed(), 30.0f) << "a restart leaves the elapsed time";
    EXPECT_EQ(body.GetCurrentState() != nullptr, c.hasState);
}

// Passing through -1 does not forget the last real action: 0, -1, 0 keeps step 2, but 0, -1, 1,
// -1, 0 starts the walk at step 0 because the punch came between. A one-shot state restarts even
// right after itself, unless the id never changed. Ids without a state, here 9 and -1, leave the
// step and timers as they were.
INSTANTIATE_TEST_SUITE_P(
    SetAction, SwitchTable,
    testing::Values(SwitchCase{"SameIdOneShot", {1}, 1, {1}, 1, -1, 1, true, true},
                    SwitchCase{"SameIdHeld", {0}, 2, {0}, 0, -1, 2, true, true},
                    SwitchCase{"OneShotRestartsRightAfterItEnded", {1}, 1, {-1, 1}, 1, -1, 0, false, true},
                    SwitchCase{"HeldContinuesRightAfterItEnded", {0}, 2, {-1, 0}, 0, -1, 2, true, true},
                    SwitchCase{"HeldRestartsAfterAnotherAction", {0, -1, 1}, 2, {-1, 0}, 0, -1, 0, false, true},
                    SwitchCase{"HeldRestartsWhenEnteredDirectly", {1}, 2, {0}, 0, 1, 0, false, true},
                    SwitchCase{"NoStateKeepsStepAndTimers", {0}, 3, {9}, 9, 0, 3, true, false},
                    SwitchCase{"EndingKeepsStepAndTimers", {0}, 3, {-1}, -1, 0, 3, true, false},
                    SwitchCase{"EndingWhenNoneDoesNothing", {}, 2, {-1}, -1, -1, 2, true, false}),
    [](const testing::TestParamInfo<SwitchCase>& info) { return info.param.name; });

TEST(SetAction, HeldWalkIssuedEveryFrameGoesThroughItsSteps)
{
    ActionBody fixture;
    EntityBody& body = fixture.body;
    std::vector<int> seen;
    for (int frame = 0; frame < 6; ++frame) {
        body.SetAction(0);  // the controller, key held
        seen.push_back(body.GetStepIndex());
        // The index goes up by one a frame and wraps at 4, so six frames see 0, 1, 2, 3, 0, 1; if
        // each entry restarted the walk, they would see nothing but 0.
        body.SetStepIndex((body.GetStepIndex() + 1) % 4);  // the motion controller's step
        body.SetAction(-1);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 0, 1}));
}

TEST(SetAction, LeavingAnActionClearsItsCueForTheNextEntry)
{
    ActionBody fixture;
    EntityBody& body = fixture.body;
    body.SetAction(1);
    EXPECT_EQ(body.GetCurrentSound(), &fixture.punchCue);
    // Marks the cue as if it had sounded. Repeating id 1 must keep the mark, and leaving the
    // action must clear it so that the cue counts as unplayed on the next entry.
    fixture.punchCue.SetPlayed(1);
    body.SetAction(1);
    EXPECT_EQ(fixture.punchCue.IsPlayed(), 1) << "the same id changes nothing";
    body.SetAction(-1);
    EXPECT_EQ(fixture.punchCue.IsPlayed(), 0);
    EXPECT_EQ(body.GetCurrentSound(), nullptr);
    body.SetAction(0);
    EXPECT_EQ(body.GetCurrentSound(), &fixture.walkCue);
    EXPECT_EQ(body.GetCurrentState(), &fixture.walk);
}

TEST(SetAction, LeavesThePosedStepsAlone)
{
    ActionBody fixture;
    EntityBody& body = fixture.body;
    body.SetCurrentStep(fixture.steps[2].get());
    body.SetPreviousStep(fixture.steps[1].get());
    body.SetAction(1);
    EXPECT_EQ(body.GetCurrentStep(), fixture.steps[2].get());
    EXPECT_EQ(body.GetPreviousStep(), fixture.steps[1].get());
}

TEST(EntityBody, TablesFindByIdReplaceAndIterateInIdOrder)
{
    ActionBody fixture;
    EntityBody& body = fixture.body;
    ActionState other;
    // Id 1 already holds the punch, so this replaces it; the negative id added next is a valid key
    // and sorts first.
    body.SetState(1, &other);
    body.SetState(-7, &fixture.punch);
    EXPECT_EQ(body.FindState(1), &other);
    EXPECT_EQ(body.FindState(2), nullptr);
    EXPECT_EQ(body.FindStateSound(2), nullptr);
    std::vector<ActionId> ids;
    for (auto entry = body.StatesBegin(); entry != body.StatesEnd(); ++entry)
        ids.push_back(entry->first);
    EXPECT_EQ(ids, (std::vector<ActionId>{-7, 0, 1}));
    // Still two: looking up the absent id 2 above added no entry.
    EXPECT_EQ(std::distance(body.SoundsBegin(), body.SoundsEnd()), 2);
}

TEST(ActionState, StepsAreNullUntilSetAndOutsideTheirRange)
{
    ActionState state;
    EXPECT_EQ(state.IsOneShot(), 1);
    EXPECT_EQ(state.GetStep(0), nullptr);
    ActionStep step(1, 2, 3, 4);
    state.AllocSteps(3);
    EXPECT_EQ(state.GetStepCount(), 3);
    EXPECT_EQ(state.GetStep(0), nullptr);
    state.SetStep(0, &step);
    // The slots run from 0 to 2, so the writes at 3 and -1 are dropped.
    state.SetStep(3, &step);
    state.SetStep(-1, &step);
    EXPECT_EQ(state.GetStep(0), &step);
    for (int i : {-1, 1, 2, 3, 100})
        EXPECT_EQ(state.GetStep(i), nullptr) << i;

    state.AllocSteps(2);
    EXPECT_EQ(state.GetStepCount(), 2);
    EXPECT_EQ(state.GetStep(0), nullptr) << "a new array, the old step untouched";
    EXPECT_EQ(step.GetHoldMs(), 4);
    // A negative count is taken as zero slots.
    state.AllocSteps(-4);
    EXPECT_EQ(state.GetStepCount(), 0);
}

TEST(ActionStep, ByNameKeepsItsOwnCopyAndNoAnimation)
{
    char name[] = "walk";
    ActionStep byName(name, 3, 100, 276447232);
    // Changing the caller's buffer shows whether the step kept a copy or the pointer.
    name[0] = 'x';
    EXPECT_STREQ(byName.GetName(), "walk");
    EXPECT_EQ(byName.GetAnimation(), -1);
    EXPECT_EQ(byName.GetKeyFrame(), 3);
    EXPECT_EQ(byName.GetReachMs(), 100);
    EXPECT_EQ(byName.GetHoldMs(), 276447232);
    byName.SetName("jump");
    EXPECT_STREQ(byName.GetName(), "jump");

    ActionStep byIndex(2, 1, 60, 0);
    EXPECT_EQ(byIndex.GetName(), nullptr);
    EXPECT_EQ(byIndex.GetAnimation(), 2);
}

}  // namespace
