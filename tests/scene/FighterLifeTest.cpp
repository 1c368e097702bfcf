/*
 * Checks the numbers and places fighters and scene objects begin with, and what a respawn gives
 * back after a death. Both take their start from the root bone of their model and fall back to the
 * origin without one. The respawn cases kill an actor, set a spawn and revive it, then compare hit
 * points, lives, axes, collision volume, pose steps, motion records and blink with the values for
 * its class.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tests/scene/FighterFixtures.h"
#include "tests/scene/RecordingVolume.h"

namespace {

TEST(Fighters, StartAtTheRootBoneWithTheirClassNumbers)
{
    // Three different non-zero coordinates, so a swapped axis or a missed root bone shows up in
    // the positions below.
    OneBoneModel model(5, 60, -7);
    PlayerActor player(&model.model, 2);
    EnemyActor enemy(&model.model, 3);
    MonsterActor monster(&model.model, 4);
    struct Expected {
        Actor* actor;
        EntityKind kind;
        int hitPoints, lives;
        float hand, kick, jumpKick;
    };
    // The kind is simply the number passed to the constructor, while the remaining values come
    // from the class. The monster has no hand or kick reach at all.
    for (const Expected& e : {Expected{&player, 2, 128, 3, 50, 60, 60}, Expected{&enemy, 3, 30, 1, 50, 50, 60},
                              Expected{&monster, 4, 256, 1, 0, 0, 0}}) {
        Actor& actor = *e.actor;
        EXPECT_EQ(actor.GetKind(), e.kind);
        EXPECT_EQ(actor.GetHitPoints(), e.hitPoints);
        EXPECT_EQ(actor.GetLives(), e.lives);
        EXPECT_EQ(actor.GetHandRange(), e.hand);
        EXPECT_EQ(actor.GetKickRange(), e.kick);
        EXPECT_EQ(actor.GetJumpKickRange(), e.jumpKick);
        EXPECT_EQ(actor.GetModel(), &model.model);
        EXPECT_EQ(actor.GetPosition(1), 60.0f);
        EXPECT_EQ(actor.GetPosition(2), -7.0f);
        EXPECT_EQ(actor.GetBody().GetWidth(), 60.0f);
        EXPECT_EQ(actor.GetBody().GetAction(), -1);
        EXPECT_EQ(actor.GetPendingDamage(), -1);
    }
}

TEST(Fighters, WithoutSkeletonOrRootBoneStartAtTheOrigin)
{
    Model bare;
    OneBoneModel rootless(5, 60, -7);
    // The skeleton has a single bone at index 0, so an index of 3 finds no root, and the bone's
    // position must not be used.
    rootless.skeleton.SetRootIndex(3);
    // The cast gives the list a single element type; a bare nullptr among Model pointers would not
    // compile.
    for (Model* model : {&bare, &rootless.model, static_cast<Model*>(nullptr)}) {
        EnemyActor enemy(model, 3);
        SceneObject object(model, 0);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(enemy.GetPosition(i), 0.0f);
            EXPECT_EQ(object.GetStartPosition(i), 0.0f);
        }
    }
}

// Here the root bone goes into the start position alone. The object's own position stays 0,
// whereas an actor is moved to the bone.
TEST(SceneObject, KeepsItsStartPositionButStaysInModelCoordinates)
{
    OneBoneModel model(5, 60, -7);
    SceneObject door(&model.model, 5);
    EXPECT_EQ(door.GetKind(), 5);
    EXPECT_EQ(door.GetStartPosition(1), 60.0f);
    EXPECT_EQ(door.GetPosition(1), 0.0f);
    EXPECT_FALSE(door.TakeHit());
    EXPECT_TRUE(door.IsVisible());
}

TEST(SceneObject, ArraysAreReplacedWholeAndAnswerNullOutsideTheirRange)
{
    SceneObject object(nullptr, 0);
    EXPECT_EQ(object.GetVertex(0), nullptr);
    object.AllocVertices(2);
    EXPECT_EQ(object.GetVertexCount(), 2);
    Vertex* marker = reinterpret_cast<Vertex*>(&object);  // never dereferenced
    // With two places, index 1 is the last valid one. The writes to 2 and -1 must be ignored.
    object.SetVertex(1, marker);
    object.SetVertex(2, marker);
    object.SetVertex(-1, marker);
    EXPECT_EQ(object.GetVertex(1), marker);
    // 0 is a valid place that was not filled; -1 and 2 lie outside the array. All three answer
    // null.
    for (int i : {-1, 0, 2})
        EXPECT_EQ(object.GetVertex(i), nullptr) << i;
    // Index 1 is still in range after growing to three, so its null shows that old entries are not
    // carried over.
    object.AllocVertices(3);
    EXPECT_EQ(object.GetVertex(1), nullptr);
    // A negative count is taken as an empty array.
    object.AllocEdges(-1);
    EXPECT_EQ(object.GetEdgeCount(), 0);
    EXPECT_EQ(object.GetEdge(0), nullptr);
}

struct RespawnCase {
    const char* name;
    // Points to one instance of Make, so a single table can build three unrelated constructors'
    // actors behind the base class.
    std::unique_ptr<Actor> (*make)(Model*);
    int hitPoints, lives;
    bool blinks;  // visible after a blink of 2500 ms; otherwise visible at once
};

template <class T>
std::unique_ptr<Actor> Make(Model* model)
{
    return std::make_unique<T>(model, 0);
}

class RespawnTable : public testing::TestWithParam<RespawnCase> {};

TEST_P(RespawnTable, RevivesAtTheSpawnWithTheClassNumbers)
{
    const RespawnCase& c = GetParam();
    OneBoneModel model;
    std::unique_ptr<Actor> actor = c.make(&model.model);
    StateTable states;
    // The walk must be in place before the respawn, which takes the pose from its first two steps.
    states.AddWalk(actor->GetBody());
    RecordingVolume volume;
    actor->GetBody().SetVolume(&volume);
    // A death first: knocked down, landed without hit points.
    actor->GetBody().SetAction(13);
    // Left running so that the respawn has something to stop.
    actor->GetMoveMotion()->SetMode(0);
    actor->GetTurnMotion()->SetMode(1);
    actor->Die();

    // In order: position, forward, left, up, then cell and area.
    actor->SetSpawn(10, 20, 30, 1, 0, 0, 0, 0, -1, 0, 1, 0, 4, 2);
    actor->Respawn();
    EXPECT_EQ(actor->GetHitPoints(), c.hitPoints);
    EXPECT_EQ(actor->GetLives(), c.lives);
    EXPECT_FALSE(actor->IsDead());
    EXPECT_EQ(actor->GetPosition(0), 10.0f);
    EXPECT_EQ(actor->GetPosition(2), 30.0f);
    EXPECT_EQ(actor->GetForward(0), 1.0f);
    EXPECT_EQ(actor->GetLeft(2), -1.0f);
    EXPECT_EQ(actor->GetCell(), 4);
    EXPECT_EQ(actor->GetArea(), 2);
    // An assertion that ends the test here, because calling back() on an empty vector is
    // undefined.
    ASSERT_FALSE(volume.positions.empty());
    EXPECT_EQ(volume.positions.back(), (RecordingVolume::Vec{10, 20, 30}));
    EntityBody& body = actor->GetBody();
    EXPECT_EQ(body.GetAction(), 0);
    EXPECT_EQ(body.GetStepIndex(), 0);
    EXPECT_EQ(body.GetCurrentStep(), states.Step(0, 0));
    EXPECT_EQ(body.GetPreviousStep(), states.Step(0, 1));
    for (Motion* record : {actor->GetMoveMotion(), actor->GetVerticalMotion(), actor->GetTurnMotion()})
        EXPECT_EQ(record->GetMode(), -1);

    BlinkTimer& blink = *body.GetBlinkTimer();
    if (c.blinks) {
        // 300 falls in a hidden phase of the blink. 2600 is past its 2500 ms, so Evaluate must
        // answer visible and stop the timer.
        blink.SetElapsed(300);
        EXPECT_FALSE(blink.Evaluate());
        blink.SetElapsed(2600);
    }
    EXPECT_TRUE(blink.Evaluate());
    EXPECT_FALSE(blink.IsRunning());
}

// The player's three lives become 2 through the death. The enemy and monster drop from 1 to 0, yet
// come back with 1. The monster revives with 64 hit points, not the 256 it was built with.
INSTANTIATE_TEST_SUITE_P(Respawn, RespawnTable,
                         testing::Values(RespawnCase{"Player", Make<PlayerActor>, 128, 2, true},
                                         RespawnCase{"Enemy", Make<EnemyActor>, 30, 1, false},
                                         RespawnCase{"Monster", Make<MonsterActor>, 64, 1, false}),
                         [](const testing::TestParamInfo<RespawnCase>& info) { return info.param.name; });

TEST(Respawn, WithoutWalkStepsLeavesThePoseStepsAlone)
{
    OneBoneModel model;
    EnemyActor enemy(&model.model, 3);
    StateTable other;
    // Supplies a step to stand in but no walk state, so the respawn finds nothing to take a pose
    // from. The action still becomes 0.
    other.AddOneShot(enemy.GetBody(), 3);
    enemy.GetBody().SetCurrentStep(other.Step(3, 0));
    enemy.Respawn();
    EXPECT_EQ(enemy.GetBody().GetCurrentStep(), other.Step(3, 0));
    EXPECT_EQ(enemy.GetBody().GetPreviousStep(), nullptr);
    EXPECT_EQ(enemy.GetBody().GetAction(), 0);
    EXPECT_EQ(enemy.GetBody().GetCurrentState(), nullptr);

    // A walk of one step can fill the current step but has no second one for the previous, which
    // stays null.
    StateTable shortWalk;
    shortWalk.AddWalk(enemy.GetBody(), 1);
    enemy.Respawn();
    EXPECT_EQ(enemy.GetBody().GetCurrentStep(), shortWalk.Step(0, 0));
    EXPECT_EQ(enemy.GetBody().GetPreviousStep(), nullptr);
}

}  // namespace
