/*
 * Drives MotionController one frame at a time and compares positions and axes with values worked
 * out by hand. A test fills one of an entity's motion records (move, vertical or turn), calls
 * AdvanceClocks with the frame's milliseconds, then ApplyMotion, which turns that time into
 * displacement or rotation. For the move record, modes 0 and 1 translate and rotate without limit,
 * 2 and 3 do the same up to the end time, and -1 is idle. The last two tests cover rotation about
 * a line and the controller kept by the facade.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/facade/EngineFacade.h"
#include "physics/MotionController.h"
#include "physics/MotionRotation.h"
#include "physics/MotionTypes.h"
#include "scene/Entity.h"
#include "tests/support/FactoryScope.h"

namespace {

// An entity that counts how often it is placed.
class PlacementCounter : public Entity {
public:
    // Counts, then forwards to the base, so the entity still really moves. The count includes
    // placements made by the test itself.
    void SetPosition(float x, float y, float z) override
    {
        ++placements;
        Entity::SetPosition(x, y, z);
    }
    int placements = 0;
};

// Puts a record at time zero in the given mode. Speed is per millisecond: units when translating,
// degrees when rotating. Direction, centre, axis and end time are left alone, so the caller sets
// those the mode needs.
void Start(Motion& record, int mode, float speed, float acceleration)
{
    record.SetSpeed(speed);
    record.SetAcceleration(acceleration);
    record.SetTime(0.0f);
    record.SetMode(mode);
}

void ExpectPosition(Entity& entity, float x, float y, float z)
{
    EXPECT_NEAR(entity.GetPosition(0), x, 1e-4f);
    EXPECT_NEAR(entity.GetPosition(1), y, 1e-4f);
    EXPECT_NEAR(entity.GetPosition(2), z, 1e-4f);
}

// Takes the getter as a member pointer, so that one helper serves the forward, left and up axes.
void ExpectAxis(float (Entity::*axis)(std::int32_t), Entity& entity, float x, float y, float z)
{
    EXPECT_NEAR((entity.*axis)(0), x, 1e-5f);
    EXPECT_NEAR((entity.*axis)(1), y, 1e-5f);
    EXPECT_NEAR((entity.*axis)(2), z, 1e-5f);
}

}  // namespace

TEST(ApplyMotion, TranslationsOverOneFrame)
{
    MotionController motion;
    {
        SCOPED_TRACE("a walk of 0.3 per ms for 20 ms, along a normalised direction");
        Entity walker;
        Motion& move = *walker.GetMoveMotion();
        move.SetDirection(3.0f, 0.0f, 4.0f);
        Start(move, 0, 0.3f, 0.0f);
        walker.AdvanceClocks(20);
        motion.ApplyMotion(&walker);
        // The direction (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8); 0.3 * 20 = 6 units along
        // it give 3.6 and 4.8.
        ExpectPosition(walker, 3.6f, 0.0f, 4.8f);
        EXPECT_FLOAT_EQ(move.GetSpeed(), 0.3f);
        EXPECT_EQ(move.GetMode(), 0);
    }
    {
        SCOPED_TRACE("a jump: speed 1, acceleration -0.005, over 20 ms");
        Entity jumper;
        jumper.SetPosition(5.0f, 10.0f, 5.0f);
        Motion& vertical = *jumper.GetVerticalMotion();
        vertical.SetDirection(0.0f, 1.0f, 0.0f);
        Start(vertical, 0, 1.0f, -0.005f);
        jumper.AdvanceClocks(20);
        motion.ApplyMotion(&jumper);
        // The rise is 1 * 20 - 0.005 * 20 * 20 / 2 = 19 from y = 10. Using the frame's final speed
        // of 0.9 throughout would give only 18.
        ExpectPosition(jumper, 5.0f, 29.0f, 5.0f);
        EXPECT_FLOAT_EQ(vertical.GetSpeed(), 0.9f);
    }
}

TEST(ApplyMotion, TimedRecordStopsExactlyAtItsEnd)
{
    MotionController motion;
    Entity entity;
    Motion& move = *entity.GetMoveMotion();
    move.SetDirection(1.0f, 0.0f, 0.0f);
    Start(move, 2, 0.2f, 0.001f);
    move.SetEndTime(100.0f);

    // The first frame covers 12 + 1.8 = 13.8 units and leaves the speed at 0.26; the 40 ms counted
    // from the second add 10.4 + 0.8 = 11.2, making 25 in all.
    entity.AdvanceClocks(60);
    motion.ApplyMotion(&entity);
    EXPECT_EQ(move.GetMode(), 2);
    entity.AdvanceClocks(60);  // past the end: only 40 ms of it count
    motion.ApplyMotion(&entity);
    // 0.2 * 100 + 0.001 * 100 * 100 / 2, and speed 0.2 + 0.001 * 100
    ExpectPosition(entity, 25.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(move.GetSpeed(), 0.3f);
    EXPECT_EQ(move.GetMode(), -1);
    EXPECT_FLOAT_EQ(move.GetEndTime(), 100.0f);

    // Once idle, the record ignores further time, even though its end time and speed are still
    // set.
    entity.AdvanceClocks(60);
    motion.ApplyMotion(&entity);
    ExpectPosition(entity, 25.0f, 0.0f, 0.0f);
}

TEST(ApplyMotion, BothRecordsStartFromTheSamePosition)
{
    // Each record turns the point a quarter about the vertical through the origin; from the same
    // start both displacements are (-10, 0, -10).
    MotionController motion;
    Entity entity;
    entity.SetPosition(10.0f, 0.0f, 0.0f);
    for (Motion* record : {entity.GetMoveMotion(), entity.GetVerticalMotion()}) {
        record->SetCentre(0.0f, 0.0f, 0.0f);
        record->SetAxis(0.0f, 1.0f, 0.0f);
        Start(*record, 1, 4.5f, 0.0f);
    }
    entity.AdvanceClocks(20);
    motion.ApplyMotion(&entity);
    // Both displacements are added to the start: 10 - 10 - 10 = -10 in x and -10 - 10 = -20 in z.
    // Had the second record started where the first ended, the entity would be at (-10, 0, 0).
    ExpectPosition(entity, -10.0f, 0.0f, -20.0f);
}

TEST(ApplyMotion, RotatingMoveCirclesItsCentre)
{
    MotionController motion;
    Entity entity;
    entity.SetPosition(10.0f, 3.0f, 0.0f);
    Motion& move = *entity.GetMoveMotion();
    move.SetCentre(5.0f, 0.0f, 0.0f);
    // The axis is deliberately not of unit length; only its direction may count.
    move.SetAxis(0.0f, 2.0f, 0.0f);
    Start(move, 3, 0.9f, 0.0f);
    move.SetEndTime(200.0f);
    // 20 frames make 300 ms, past the 200 ms end. Thirteen full frames reach 195 ms, the next
    // supplies the last 5, and the rest must change nothing. Height stays 3 although the centre is
    // at 0.
    for (int frame = 0; frame < 20; ++frame) {
        entity.AdvanceClocks(15);
        motion.ApplyMotion(&entity);
    }
    // 180 degrees in all, then idle.
    ExpectPosition(entity, 0.0f, 3.0f, 0.0f);
    EXPECT_EQ(move.GetMode(), -1);
}

TEST(ApplyMotion, IdleOrUnknownModesStillPlaceTheEntity)
{
    MotionController motion;
    PlacementCounter entity;
    entity.SetPosition(1.0f, 2.0f, 3.0f);
    entity.GetMoveMotion()->SetDirection(1.0f, 0.0f, 0.0f);
    // Mode 7 is none of the moving modes, so neither position nor speed may change, whatever the
    // direction and speed say.
    Start(*entity.GetMoveMotion(), 7, 0.5f, 0.0f);
    entity.AdvanceClocks(20);
    motion.ApplyMotion(&entity);
    // One placement is the setup call above, the other comes from ApplyMotion, which places the
    // entity even when nothing moved it.
    EXPECT_EQ(entity.placements, 2);
    ExpectPosition(entity, 1.0f, 2.0f, 3.0f);
    EXPECT_FLOAT_EQ(entity.GetPreviousPosition(0), 0.0f);
    EXPECT_FLOAT_EQ(entity.GetMoveMotion()->GetSpeed(), 0.5f);
    // A null entity must be tolerated; returning normally is all that is checked.
    motion.ApplyMotion(nullptr);
}

TEST(ApplyMotion, TurnRecordActsOnlyWhileRotating)
{
    MotionController motion;
    // Idle, both translating modes and an unknown one. The acceleration is there to expose a
    // record being advanced anyway: 20 ms at 0.01 would lift the speed from 0.3 to 0.5.
    for (int mode : {-1, 0, 2, 4}) {
        SCOPED_TRACE(mode);
        Entity entity;
        Motion& turn = *entity.GetTurnMotion();
        turn.SetAxis(0.0f, 1.0f, 0.0f);
        turn.SetDirection(1.0f, 0.0f, 0.0f);
        Start(turn, mode, 0.3f, 0.01f);
        turn.SetEndTime(100.0f);
        entity.AdvanceClocks(20);
        motion.ApplyMotion(&entity);
        ExpectAxis(&Entity::GetForward, entity, 0.0f, 0.0f, 1.0f);
        ExpectPosition(entity, 0.0f, 0.0f, 0.0f);
        EXPECT_FLOAT_EQ(turn.GetSpeed(), 0.3f);
        EXPECT_EQ(turn.GetMode(), mode);
    }
}

TEST(ApplyMotion, TimedTurnTurnsThirtyDegreesThenStops)
{
    MotionController motion;
    Entity entity;
    Motion& turn = *entity.GetTurnMotion();
    turn.SetCentre(0.0f, 0.0f, 0.0f);
    turn.SetAxis(0.0f, 1.0f, 0.0f);
    Start(turn, 3, 0.3f, 0.0f);
    turn.SetEndTime(100.0f);
    int frames = 0;
    // The frame limit keeps a turn that never stops from hanging the test.
    while (turn.GetMode() == 3 && frames < 20) {
        entity.AdvanceClocks(15);
        motion.ApplyMotion(&entity);
        ++frames;
    }
    // Six frames turn 27 degrees in 90 ms; the seventh counts for 10 ms and adds the last 3.
    EXPECT_EQ(frames, 7);  // 105 ms: the last frame is cut at the end time
    const float s = 0.5f, c = std::sqrt(3.0f) / 2.0f;
    // Turning 30 degrees about +y carries forward from +z towards +x, to (sin 30, 0, cos 30). Left
    // starts at +x and swings towards -z, and up, being the axis, stays put.
    ExpectAxis(&Entity::GetForward, entity, s, 0.0f, c);
    ExpectAxis(&Entity::GetLeft, entity, c, 0.0f, -s);
    ExpectAxis(&Entity::GetUp, entity, 0.0f, 1.0f, 0.0f);

    entity.AdvanceClocks(15);
    motion.ApplyMotion(&entity);
    ExpectAxis(&Entity::GetForward, entity, s, 0.0f, c);
}

TEST(LineRotation, TurnsAboutTheLineAndKeepsItsPoints)
{
    const float a[3] = {1.0f, 1.0f, 0.0f};
    const float b[3] = {1.0f, 1.0f, 2.0f};
    float point[3] = {2.0f, 1.0f, 5.0f};
    // The line runs along z through (1, 1). The point's offset (1, 0) turns to (0, 1), giving (1,
    // 2). Its z of 5 lies beyond b, so the line counts as endless, not as a segment.
    RotatePointAboutLine(point, 90.0f, a, b);
    EXPECT_NEAR(point[0], 1.0f, 1e-5f);
    EXPECT_NEAR(point[1], 2.0f, 1e-5f);
    EXPECT_NEAR(point[2], 5.0f, 1e-5f);
    EXPECT_EQ(a[2], 0.0f);
    EXPECT_EQ(b[2], 2.0f);

    // A line of no length turns nothing.
    float still[3] = {2.0f, 1.0f, 5.0f};
    // With both ends equal there is no axis to normalise, so the point has to come back unchanged.
    RotatePointAboutLine(still, 90.0f, a, a);
    EXPECT_FLOAT_EQ(still[0], 2.0f);
    EXPECT_FLOAT_EQ(still[1], 1.0f);
}

TEST(MotionTypes, FacadeKeepsOneController)
{
    FactoryScope scope({RegisterMotionTypes});
    MotionController* motion = EngineFacade::Instance()->GetMotionController();
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(EngineFacade::Instance()->GetMotionController(), motion);
    EXPECT_FALSE(EngineFacade::Instance()->IsUnregistered(motion));
    // Calling through the base type must reach the same motion code: 1 unit per ms for 10 ms moves
    // the entity 10 along z.
    MotionControllerBase* base = motion;
    Entity entity;
    entity.GetMoveMotion()->SetDirection(0.0f, 0.0f, 1.0f);
    Start(*entity.GetMoveMotion(), 0, 1.0f, 0.0f);
    entity.AdvanceClocks(10);
    base->ApplyMotion(&entity);
    EXPECT_FLOAT_EQ(entity.GetPosition(2), 10.0f);
}
