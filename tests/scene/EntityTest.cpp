/*
 * Checks the state that other scene code builds on: motion records with their clocks, an entity's
 * placement and axes, its target list and its starting values. An entity advances its three
 * records and its body's timers together, and passes placement on to an attached volume, which is
 * replaced here by one that records what it is told. Several tests repeat a call with the same
 * values, because positions, axes and targets treat repeats differently.
 */
#include <gtest/gtest.h>

#include "scene/Entity.h"
#include "tests/scene/RecordingVolume.h"

namespace {

TEST(Motion, SetTimeKeepsThePreviousClockStepAndRestartsAtZero)
{
    Motion record;
    record.SetTime(250);
    // Going to 0 is a restart, so the previous time becomes 0 too. Keeping 250 would make the next
    // step look like a jump backwards.
    record.SetTime(0);
    EXPECT_EQ(record.GetPreviousTime(), 0.0f);
    EXPECT_EQ(record.GetTime(), 0.0f);

    const float steps[][2] = {{0, 20}, {20, 40}, {40, 60}};
    for (const auto& expected : steps) {
        record.SetTime(record.GetTime() + 20);
        EXPECT_EQ(record.GetPreviousTime(), expected[0]);
        EXPECT_EQ(record.GetTime(), expected[1]);
    }
    // The previous time would be 60 after an ordinary step. The negative value itself is stored as
    // given and not raised to 0.
    record.SetTime(-5);
    EXPECT_EQ(record.GetPreviousTime(), 0.0f) << "a negative time restarts too";
    EXPECT_EQ(record.GetTime(), -5.0f);
}

TEST(Motion, DirectionIsNormalisedAndSurvivesStop)
{
    Motion record;
    // The length is 5, so the stored direction is (0.6, 0, 0.8).
    record.SetDirection(3, 0, 4);
    EXPECT_FLOAT_EQ(record.GetDirection(0), 0.6f);
    EXPECT_FLOAT_EQ(record.GetDirection(2), 0.8f);
    record.SetMode(2);
    record.SetSpeed(0.3f);
    record.SetAcceleration(-0.1f);
    record.SetTime(40);
    record.SetEndTime(500);
    record.SetCentre(1, 2, 3);
    record.SetAxis(0, 1, 0);
    // Stop resets mode, speed, acceleration and times but keeps direction, centre and axis, so
    // code that restarts a record must set those again if they should change.
    record.Stop();
    EXPECT_EQ(record.GetMode(), -1);
    EXPECT_EQ(record.GetSpeed(), 0.0f);
    EXPECT_EQ(record.GetAcceleration(), 0.0f);
    EXPECT_EQ(record.GetTime(), 0.0f);
    EXPECT_EQ(record.GetPreviousTime(), 0.0f);
    EXPECT_EQ(record.GetEndTime(), 0.0f);
    EXPECT_FLOAT_EQ(record.GetDirection(0), 0.6f);
    EXPECT_EQ(record.GetCentre(1), 2.0f);
    EXPECT_EQ(record.GetAxis(1), 1.0f);

    // A zero vector has no length to divide by and must not turn into NaN.
    record.SetDirection(0, 0, 0);
    EXPECT_EQ(record.GetDirection(0), 0.0f) << "a zero direction stays zero";
    EXPECT_EQ(record.GetDirection(2), 0.0f);
}

TEST(Entity, AdvanceClocksOnAnIdleEntityStillAdvancesEverything)
{
    Entity entity;
    // Gives one record a different start, so 250 + 16 = 266 shows that each clock advances from
    // its own time and not from a shared one.
    entity.GetMoveMotion()->SetTime(250);
    entity.AdvanceClocks(16);
    EntityBody& body = entity.GetBody();
    EXPECT_EQ(body.GetReachTimer()->GetElapsed(), 16.0f);
    EXPECT_EQ(body.GetHoldTimer()->GetElapsed(), 16.0f);
    EXPECT_EQ(body.GetBlinkTimer()->GetElapsed(), 16.0f);
    // Elapsed time grows even while the timer is not running, so a nonzero value does not mean
    // that it was started.
    EXPECT_FALSE(body.GetReachTimer()->IsRunning());
    EXPECT_EQ(entity.GetMoveMotion()->GetTime(), 266.0f);
    EXPECT_EQ(entity.GetMoveMotion()->GetPreviousTime(), 250.0f);
    for (Motion* record : {entity.GetVerticalMotion(), entity.GetTurnMotion()}) {
        EXPECT_EQ(record->GetTime(), 16.0f);
        EXPECT_EQ(record->GetPreviousTime(), 0.0f);
        EXPECT_EQ(record->GetMode(), -1);
    }
}

TEST(Entity, StopMovingLeavesTheTurnRecord)
{
    Entity entity;
    for (Motion* record : {entity.GetMoveMotion(), entity.GetVerticalMotion(), entity.GetTurnMotion()}) {
        record->SetMode(0);
        record->SetSpeed(1);
    }
    // Ends travel along the ground and vertically, but a turn in progress goes on.
    entity.StopMoving();
    EXPECT_EQ(entity.GetMoveMotion()->GetMode(), -1);
    EXPECT_EQ(entity.GetVerticalMotion()->GetMode(), -1);
    EXPECT_EQ(entity.GetTurnMotion()->GetMode(), 0);
}

TEST(EntityBody, PlacementTellsTheVolumeOnlyAboutRealMoves)
{
    Entity entity;
    RecordingVolume volume;
    EntityBody& body = entity.GetBody();
    body.SetVolume(&volume);
    // A new entity is already at the origin, so this is no move and the volume hears nothing.
    entity.SetPosition(0, 0, 0);
    EXPECT_TRUE(volume.positions.empty()) << "unchanged position";

    entity.SetPosition(1, 2, 3);
    entity.SetPosition(1, 2, 3);
    ASSERT_EQ(volume.positions.size(), 1u);
    EXPECT_EQ(volume.positions[0], (RecordingVolume::Vec{1, 2, 3}));
    EXPECT_EQ(entity.GetPreviousPosition(0), 0.0f) << "the second, unchanged call keeps it";

    const float at[3] = {4, 5, 6};
    // Setting size and position together takes the same path as a plain move: the old y of 2
    // becomes the previous one and the volume is told once more.
    body.SetSizeAndPosition(at, 30, 90);
    EXPECT_EQ(body.GetWidth(), 30.0f);
    EXPECT_EQ(body.GetHeight(), 90.0f);
    EXPECT_EQ(entity.GetPosition(2), 6.0f);
    EXPECT_EQ(entity.GetPreviousPosition(1), 2.0f);
    EXPECT_EQ(volume.positions.size(), 2u);

    // Once detached, the volume gets no further reports while the entity itself still moves.
    body.SetVolume(nullptr);
    entity.SetPosition(7, 8, 9);
    EXPECT_EQ(volume.positions.size(), 2u);
}

TEST(EntityBody, AxesAreStoredNormalisedButGivenToTheVolumeAsTheyCame)
{
    Entity entity;
    RecordingVolume volume;
    entity.GetBody().SetVolume(&volume);
    // The lengths 2, 3 and 0.5 differ from 1, so normalised and raw values can be told apart.
    const float forward[3] = {0, 0, 2}, left[3] = {3, 0, 0}, up[3] = {0, 0.5f, 0};
    entity.SetAxes(forward, left, up);
    // Unlike positions, unchanged axes are reported again.
    entity.SetAxes(forward, left, up);
    EXPECT_EQ(entity.GetForward(2), 1.0f);
    EXPECT_EQ(entity.GetLeft(0), 1.0f);
    EXPECT_EQ(entity.GetUp(1), 1.0f);
    ASSERT_EQ(volume.orientations.size(), 2u) << "told on every call";
    EXPECT_EQ(volume.orientations[0][0], (RecordingVolume::Vec{0, 0, 2}));
    EXPECT_EQ(volume.orientations[0][1], (RecordingVolume::Vec{3, 0, 0}));
}

TEST(Entity, TargetListKeepsEachEntityOnceInOrderOfLastAdding)
{
    Entity self, a, b;
    self.AddTarget(&a);
    self.AddTarget(&a);
    EXPECT_EQ(self.GetTargetCount(), 1);
    self.AddTarget(&b);
    // Adding an entity that is already listed moves it to the end: a, b becomes b, a.
    self.AddTarget(&a);
    std::vector<Entity*> order(self.TargetsBegin(), self.TargetsEnd());
    EXPECT_EQ(order, (std::vector<Entity*>{&b, &a}));
    // The pursued target is kept apart from the list, so dropping an entity from one does not
    // clear the other.
    self.SetTarget(&a);
    self.RemoveTarget(&a);
    EXPECT_EQ(self.GetTargetCount(), 1);
    EXPECT_EQ(self.GetTarget(), &a) << "removing from the list leaves the pursued target";
}

TEST(Entity, StartsWithTheDefaultsOfAnUnplacedEntity)
{
    Entity entity;
    // -1 marks kind, cell, area and action as not set yet, since 0 could be a real index.
    EXPECT_EQ(entity.GetKind(), -1);
    EXPECT_EQ(entity.GetCell(), -1);
    EXPECT_EQ(entity.GetArea(), -1);
    EXPECT_FALSE(entity.IsDead());
    EXPECT_FALSE(entity.TakeHit());
    EXPECT_EQ(entity.GetBody().GetAction(), -1);
    EXPECT_EQ(entity.GetBody().GetWidth(), 60.0f);
    EXPECT_EQ(entity.GetBody().GetHeight(), 120.0f);
    EXPECT_EQ(entity.GetForward(2), 1.0f);
    EXPECT_EQ(entity.GetLeft(0), 1.0f);
    EXPECT_EQ(entity.GetUp(1), 1.0f);
}

}  // namespace
