#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "physics/MotionController.h"
#include "scene/ActionState.h"
#include "scene/ActionStep.h"
#include "scene/Entity.h"

namespace {

struct StepTimes {
    int reachMs, holdMs;
};

// States built for one entity's body; the fixture owns the records.
class StepSequenceTest : public ::testing::Test {
protected:
    static constexpr int FrameMs = 15;

    ActionState& AddState(ActionId id, bool held, std::vector<StepTimes> times)
    {
        states.push_back(std::make_unique<ActionState>());
        ActionState& state = *states.back();
        state.SetOneShot(held ? 0 : 1);
        state.AllocSteps(static_cast<int>(times.size()));
        for (std::size_t i = 0; i < times.size(); ++i) {
            steps.push_back(std::make_unique<ActionStep>(0, static_cast<int>(i), times[i].reachMs, times[i].holdMs));
            state.SetStep(static_cast<int>(i), steps.back().get());
        }
        body().SetState(id, &state);
        return state;
    }

    // One frame as the gameplay frame runs it: an action issued (or not), clocks, step.
    void Frame(ActionId issued = Action::None)
    {
        if (issued != Action::None)
            body().SetAction(issued);
        entity.AdvanceClocks(FrameMs);
        motion.StepSequence(&entity);
    }

    // The frame (from 1) in which RunStepPhases first answers true for the entity, 0 within
    // `limit` frames.
    int FrameOfDone(Entity& played, float reach, float hold, int limit = 50)
    {
        for (int frame = 1; frame <= limit; ++frame) {
            played.AdvanceClocks(FrameMs);
            if (motion.RunStepPhases(&played, reach, hold))
                return frame;
        }
        return 0;
    }

    EntityBody& body() { return entity.GetBody(); }

    Entity entity;
    MotionController motion;
    std::vector<std::unique_ptr<ActionState>> states;
    std::vector<std::unique_ptr<ActionStep>> steps;
};

}  // namespace

TEST_F(StepSequenceTest, PhasesEndInTheFrameTheirTimeIsReached)
{
    struct Case {
        float reach, hold;
        int doneFrame;
    };
    // Frames of 15 ms; a phase starts in the frame it is reached (elapsed 0) and the clocks run
    // before the step.
    const Case cases[] = {
        {100.0f, 0.0f, 8},  // elapsed 105 >= 100
        {0.0f, 80.0f, 7},   // elapsed 90 >= 80
        {30.0f, 50.0f, 7},  // reach ends in frame 3, the hold (60 >= 50) in frame 7
        {45.0f, 0.0f, 4},   // exactly at the duration
        {0.0f, 0.0f, 1},    // nothing to play: done at once
        {-5.0f, 0.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "reach " << c.reach << " hold " << c.hold);
        Entity played;
        EXPECT_EQ(FrameOfDone(played, c.reach, c.hold), c.doneFrame);
        EXPECT_FALSE(played.GetBody().GetReachTimer()->IsRunning());
        EXPECT_FALSE(played.GetBody().GetHoldTimer()->IsRunning());
    }
}

TEST_F(StepSequenceTest, ReachThenHold)
{
    ProgressTimer& reach = *body().GetReachTimer();
    Countdown& hold = *body().GetHoldTimer();
    entity.AdvanceClocks(FrameMs);
    EXPECT_FALSE(motion.RunStepPhases(&entity, 30.0f, 50.0f));
    EXPECT_TRUE(reach.IsRunning());
    EXPECT_FLOAT_EQ(reach.GetElapsed(), 0.0f);
    EXPECT_FLOAT_EQ(reach.GetDuration(), 30.0f);
    EXPECT_FALSE(hold.IsRunning());
    for (int frame = 2; frame <= 3; ++frame) {
        entity.AdvanceClocks(FrameMs);
        EXPECT_FALSE(motion.RunStepPhases(&entity, 30.0f, 50.0f));
    }
    // The reach ended in frame 3 and the hold started in the same frame.
    EXPECT_FALSE(reach.IsRunning());
    EXPECT_FLOAT_EQ(reach.GetElapsed(), 30.0f);
    EXPECT_TRUE(hold.IsRunning());
    EXPECT_FLOAT_EQ(hold.GetElapsed(), 0.0f);
    EXPECT_FLOAT_EQ(hold.GetDuration(), 50.0f);
}

TEST_F(StepSequenceTest, OneShotStatePlaysItsStepsOnceAndEnds)
{
    ActionState& state = AddState(Action::RightHand, false, {{30, 0}, {30, 0}, {30, 0}});
    body().SetAction(Action::RightHand);
    Frame();
    EXPECT_EQ(body().GetCurrentStep(), state.GetStep(0));
    EXPECT_EQ(body().GetPreviousStep(), state.GetStep(0));  // the first step poses from itself
    // Three frames a step: started, 15 ms, 30 ms (done).
    const int expectedIndex[] = {0, 1, 1, 1, 2, 2, 2};  // after frames 2 to 8
    for (int expected : expectedIndex) {
        Frame();
        EXPECT_EQ(body().GetStepIndex(), expected);
        EXPECT_EQ(body().GetAction(), Action::RightHand);
    }
    EXPECT_EQ(body().GetPreviousStep(), state.GetStep(1));
    EXPECT_EQ(body().GetCurrentStep(), state.GetStep(2));
    Frame();  // frame 9: the third step is done
    EXPECT_EQ(body().GetAction(), Action::None);
    EXPECT_EQ(body().GetPreviousAction(), Action::RightHand);
    EXPECT_EQ(body().GetStepIndex(), 0);
    EXPECT_EQ(body().GetCurrentState(), nullptr);
}

TEST_F(StepSequenceTest, HeldStateNotIssuedAgainEndsAfterOneFrame)
{
    AddState(Action::Walk, true, {{100, 0}, {100, 0}});
    body().SetAction(Action::Walk);
    Frame();
    EXPECT_EQ(body().GetAction(), Action::None);
    EXPECT_EQ(body().GetPreviousAction(), Action::Walk);
    EXPECT_TRUE(body().GetReachTimer()->IsRunning());
    Frame();
    EXPECT_EQ(body().GetStepIndex(), 0);
    EXPECT_FLOAT_EQ(body().GetReachTimer()->GetElapsed(), 15.0f);  // nothing plays any more
}

TEST_F(StepSequenceTest, HeldStateIssuedEveryFrameWalksThroughItsSteps)
{
    ActionState& walk = AddState(Action::Walk, true, {{100, 0}, {100, 0}, {100, 0}, {100, 0}});
    // Each step takes 8 frames of 15 ms (done at elapsed 105); after the fourth the walk loops.
    for (int frame = 1; frame <= 44; ++frame) {
        Frame(Action::Walk);
        EXPECT_EQ(body().GetStepIndex(), (frame / 8) % 4) << "frame " << frame;
        EXPECT_EQ(body().GetAction(), Action::None);
    }
    EXPECT_EQ(body().GetCurrentStep(), walk.GetStep(1));
    EXPECT_EQ(body().GetPreviousStep(), walk.GetStep(0));
    // The timer runs on across the switches: step 1 became current again in frame 41.
    EXPECT_FLOAT_EQ(body().GetReachTimer()->GetElapsed(), 45.0f);
}

TEST_F(StepSequenceTest, StateWithoutStepsEndsAtOnce)
{
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "one-shot");
        const ActionId id = held ? Action::Climb : Action::Kick;
        AddState(id, held, {});
        body().SetAction(id);
        Frame();
        EXPECT_EQ(body().GetAction(), Action::None);
        EXPECT_EQ(body().GetCurrentState(), nullptr);
        EXPECT_EQ(body().GetCurrentStep(), nullptr);
        EXPECT_FALSE(body().GetReachTimer()->IsRunning());
    }
}

TEST_F(StepSequenceTest, StepIndexPastTheStepsEndsTheAction)
{
    AddState(Action::Kick, false, {{30, 0}});
    body().SetAction(Action::Kick);
    body().SetStepIndex(3);
    Frame();
    EXPECT_EQ(body().GetAction(), Action::None);
    EXPECT_EQ(body().GetStepIndex(), 0);
    EXPECT_EQ(body().GetCurrentStep(), nullptr);
}

TEST_F(StepSequenceTest, EntityWithoutStateIsLeftAlone)
{
    body().SetAction(Action::Roar);  // no state registered
    Frame();
    EXPECT_EQ(body().GetAction(), Action::Roar);
    EXPECT_FALSE(body().GetReachTimer()->IsRunning());
    motion.StepSequence(nullptr);
}
