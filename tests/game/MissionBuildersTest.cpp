/*
 * Checks what the mission's static builders put into a player, enemy, monster, door, opening and
 * scene-one object: states, steps, sound cues, collider and shadow flag. The fixture writes small
 * model files, loads them through the model facade and hands them to the builders, and it keeps
 * the results for teardown. Helper functions flatten an object's states and cues into plain lists,
 * which the tests compare with tables. The last test goes further and plays a built door through
 * the motion controller.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/facade/ModelFacade.h"
#include "game/ActionTables.h"
#include "game/Mission.h"
#include "model/Model.h"
#include "model/ModelLoader.h"
#include "model/ModelTypes.h"
#include "physics/MotionController.h"
#include "physics/PhysicsTypes.h"
#include "physics/SphereCollider.h"
#include "render/ModelToolkit.h"
#include "render/ModelToolkitTypes.h"
#include "scene/ActionState.h"
#include "scene/ActionStep.h"
#include "scene/EnemyActor.h"
#include "scene/MonsterActor.h"
#include "scene/PlayerActor.h"
#include "scene/SceneTypes.h"
#include "scene/StateSound.h"
#include "tests/game/MissionFixtures.h"
#include "tests/support/FactoryScope.h"

namespace {

enum class Built { Player, Enemy, Monster, Door, Opening, SceneOne };

// Objects are built on demand inside a test and stay alive until teardown, so a test can build
// several and compare them without freeing any itself.
class MissionBuildersTest : public ::testing::Test {
protected:
    MissionBuildersTest()
    {
        // Runs after the members below are constructed, so the factories and the file helper are
        // ready, and before a test can load a model.
        files.WriteModel("player.mdl", FighterData(PlayerAnimations(), 1));
        files.WriteModel("enemy.mdl", FighterData(EnemyAnimations(), 2));
        files.WriteModel("monster.mdl", FighterData(MonsterAnimations(), 3));
        files.WriteModel("door.mdl", VariantData(4, 4));
    }

    ~MissionBuildersTest() override
    {
        // Objects go first because they were built on the models released after them. The toolkit
        // and the factory scope are members, so they outlive this body.
        for (SceneObject* object : built)
            toolkit.DestroySceneObject(object);
        for (Model* model : loaded)
            toolkit.ReleaseModel(model);
    }

    Model* Load(const char* file)
    {
        // One entry is added per call, even for a file asked for before, so the destructor matches
        // each load with one release.
        loaded.push_back(ModelFacade::Instance()->GetModelLoader()->Load(file));
        return loaded.back();
    }
    // Returns the pointer with its own type, so a caller of BuildEnemy still gets an EnemyActor
    // while the list stores the base class.
    template <class T>
    T* Keep(T* object)
    {
        built.push_back(object);
        return object;
    }

    SceneObject* Build(Built what, std::uint8_t castsShadow = 1) { return Keep(Make(what, castsShadow)); }
    // The shadow flag reaches the three fighters only; the builders for the door, the opening and
    // scene one do not take it. Those three share a model file, since their steps carry a name and
    // leave the animation index at -1.
    SceneObject* Make(Built what, std::uint8_t castsShadow)
    {
        switch (what) {
        case Built::Player: return Mission::BuildPlayer(Load("player.mdl"), &toolkit, castsShadow);
        case Built::Enemy: return Mission::BuildEnemy(Load("enemy.mdl"), &toolkit, castsShadow);
        case Built::Monster: return Mission::BuildMonster(Load("monster.mdl"), &toolkit, castsShadow);
        case Built::Door: return Mission::BuildDoor(Load("door.mdl"), &toolkit);
        case Built::Opening: return Mission::BuildOpening(Load("door.mdl"), &toolkit);
        case Built::SceneOne: return Mission::BuildSceneOne(Load("door.mdl"), &toolkit);
        }
        // Reached only for a value outside the enumeration.
        return nullptr;
    }

    // Must remain the first member: it is then constructed before the others and destroyed after
    // them, so the factories are registered for as long as the toolkit exists.
    FactoryScope scope{{RegisterModelTypes, RegisterSceneTypes, RegisterPhysicsTypes, RegisterToolkitTypes}};
    MissionFiles files;
    ModelToolkit toolkit;
    std::vector<SceneObject*> built;
    std::vector<Model*> loaded;
};

// Keeps the order in which the body lists its states, so comparing with a table row checks the
// order as well as the ids.
std::vector<ActionId> StateIds(SceneObject* object)
{
    std::vector<ActionId> ids;
    for (auto it = object->GetBody().StatesBegin(); it != object->GetBody().StatesEnd(); ++it)
        ids.push_back(it->first);
    return ids;
}

int StepCount(SceneObject* object)
{
    int steps = 0;
    for (auto it = object->GetBody().StatesBegin(); it != object->GetBody().StatesEnd(); ++it)
        steps += it->second->GetStepCount();
    return steps;
}

int CueCount(SceneObject* object)
{
    return static_cast<int>(std::distance(object->GetBody().SoundsBegin(), object->GetBody().SoundsEnd()));
}

// Both ends are included: Range(10, 18) gives nine ids. It is empty when from is greater than to.
std::vector<ActionId> Range(ActionId from, ActionId to)
{
    std::vector<ActionId> ids;
    for (ActionId id = from; id <= to; ++id)
        ids.push_back(id);
    return ids;
}

// The totals cover the whole object, so a step added to one state shows up even if no other table
// names it.
struct Repertoire {
    Built what;
    EntityKind kind;
    std::vector<ActionId> ids;
    int steps;
    int cues;
};

TEST_F(MissionBuildersTest, EachObjectHasExactlyItsActionsStepsAndCues)
{
    // Ids 0 to 7 and 10 to 18 make 17 states. The gap is where the monster has its own actions, 8
    // and 9.
    std::vector<ActionId> player = Range(0, 7);
    for (ActionId id : Range(10, 18))
        player.push_back(id);
    std::vector<ActionId> enemy = player;
    // Leaving out this one state, which has two steps, gives the enemy 16 states and 35 steps
    // against the player's 17 and 37.
    std::erase(enemy, Action::UniqueSkill);
    // The step totals can be added up from the tables further down: the monster's 4 for walking, 5
    // for roaring and 3 for scaring give 12, and the opening's 13, 2, 1, 1 and 2 give 19.
    const Repertoire table[] = {
        {Built::Player, Kind::Player, player, 37, 12},
        {Built::Enemy, Kind::Enemy, enemy, 35, 7},
        {Built::Monster, Kind::Monster, {0, 8, 9}, 12, 0},
        {Built::Door, Kind::Door, {100, 101}, 8, 2},
        {Built::Opening, Kind::Opening, Range(102, 106), 19, 0},
        {Built::SceneOne, Kind::SceneOne, Range(107, 115), 9, 0},
    };
    for (const Repertoire& row : table) {
        SCOPED_TRACE(static_cast<int>(row.what));
        SceneObject* object = Build(row.what);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetKind(), row.kind);
        EXPECT_EQ(StateIds(object), row.ids);
        EXPECT_EQ(StepCount(object), row.steps);
        EXPECT_EQ(CueCount(object), row.cues);
        EXPECT_EQ(object->GetBody().GetAction(), Action::None) << "the builders set no action";
    }
    // Looking up an action that an object was not given has to return null and not some default
    // state.
    EXPECT_EQ(Build(Built::Player)->GetBody().FindState(Action::Roar), nullptr);
    EXPECT_EQ(Build(Built::Enemy)->GetBody().FindState(Action::UniqueSkill), nullptr);
}

// Describes one step picked out of a state, plus two facts about the state itself: whether it is
// held and how many steps it has.
struct FighterStep {
    Built what;
    ActionId action;
    int step;
    const char* animation;
    int keyFrame, reachMs, holdMs;
    bool held;
    int stepsInState;
};

TEST_F(MissionBuildersTest, FighterStepsPoseNamedAnimationsOfTheirOwnModel)
{
    const int E = EndlessHoldMs;
    const FighterStep table[] = {
        {Built::Player, Action::Walk, 3, "walk", 2, 100, 0, true, 4},
        {Built::Player, Action::Climb, 1, "climb", 1, 100, 0, true, 2},
        {Built::Player, Action::RightHand, 3, "walk", 1, 30, 0, false, 4},
        {Built::Player, Action::LeftHand, 1, "left hand beat", 1, 30, 0, false, 4},
        {Built::Player, Action::LeftHand, 3, "walk", 0, 30, 0, false, 4},
        {Built::Player, Action::Kick, 2, "kick", 2, 30, 0, false, 4},
        {Built::Player, Action::Jump, 0, "jump", 0, 50, E, false, 1},
        {Built::Player, Action::JumpKick, 0, "jump", 1, 50, E, false, 1},
        {Built::Player, Action::UniqueSkill, 0, "unique skill", 0, 50, 50, false, 2},
        {Built::Player, Action::UniqueSkill, 1, "unique skill", 1, 50, E, false, 2},
        {Built::Player, Action::Fall, 0, "beaten", 1, 50, E, false, 1},
        {Built::Player, Action::Land, 0, "jump", 2, 50, 200, false, 2},
        {Built::Player, Action::LandAndDie, 1, "beaten", 4, 50, E, false, 2},
        {Built::Player, Action::GetUp, 0, "beaten", 4, 50, 200, false, 2},
        {Built::Player, Action::ThirdHit, 0, "beaten", 2, 80, 300, false, 2},
        {Built::Player, Action::KnockedDown, 0, "beaten", 3, 50, E, false, 1},
        {Built::Enemy, Action::FirstHit, 0, "beaten", 0, 80, 250, false, 2},
        {Built::Enemy, Action::SecondHit, 1, "walk", 1, 80, 0, false, 2},
        {Built::Enemy, Action::RightHand, 0, "right hand beat", 0, 30, 0, false, 4},
        {Built::Enemy, Action::LieDead, 0, "beaten", 4, 50, E, false, 1},
        {Built::Monster, Action::Walk, 1, "walk", 1, 300, 0, true, 4},
        {Built::Monster, Action::Roar, 3, "roar", 3, 200, 0, false, 5},
        {Built::Monster, Action::Roar, 4, "walk", 0, 120, 0, false, 5},
        {Built::Monster, Action::Scare, 1, "scare", 1, 200, 1600, false, 3},
    };
    for (const FighterStep& row : table) {
        SCOPED_TRACE(std::to_string(static_cast<int>(row.what)) + " action " + std::to_string(row.action));
        SceneObject* fighter = Build(row.what);
        ActionState* state = fighter->GetBody().FindState(row.action);
        ASSERT_NE(state, nullptr);
        // A held state is one that is not one-shot. In this table that applies to walking and
        // climbing; the other rows expect 1.
        EXPECT_EQ(state->IsOneShot(), row.held ? 0 : 1);
        EXPECT_EQ(state->GetStepCount(), row.stepsInState);
        ActionStep* step = state->GetStep(row.step);
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->GetAnimation(), fighter->GetModel()->FindAnimation(row.animation));
        // Needed beside the comparison above: a name missing from the model gives -1 on both
        // sides, which would otherwise count as a match.
        EXPECT_GE(step->GetAnimation(), 0);
        // Fighters refer to an animation by index and leave the name null; the door, the opening
        // and scene one do the reverse.
        EXPECT_EQ(step->GetName(), nullptr);
        EXPECT_EQ(step->GetKeyFrame(), row.keyFrame);
        EXPECT_EQ(step->GetReachMs(), row.reachMs);
        EXPECT_EQ(step->GetHoldMs(), row.holdMs);
    }
}

// Lists the key frames of a whole state in order. The single name and hold time apply to each of
// its steps.
struct VariantShots {
    Built what;
    ActionId action;
    const char* name;
    std::vector<int> keyFrames;
    int holdMs;
};

TEST_F(MissionBuildersTest, VariantObjectsShowTheirKeyFramesByNameWithoutReach)
{
    // Closing the door is its opening reversed. In the opening's first state frame 10 comes
    // between each pair of neighbours from 0 to 6, which makes 13 steps. The scene-one rows show
    // the action id less 107, so 111 shows frame 4.
    const VariantShots table[] = {
        {Built::Door, Action::DoorOpen, "door open", {0, 1, 2, 3}, 80},
        {Built::Door, Action::DoorClose, "door close", {3, 2, 1, 0}, 80},
        {Built::Opening, 102, "opening", {0, 10, 1, 10, 2, 10, 3, 10, 4, 10, 5, 10, 6}, 200},
        {Built::Opening, 103, "opening", {6, 5}, 10},
        {Built::Opening, 104, "opening", {6}, 80},
        {Built::Opening, 105, "opening", {7}, 3000},
        {Built::Opening, 106, "opening", {8, 9}, 400},
        {Built::SceneOne, 107, "sceneOne", {0}, 80},
        {Built::SceneOne, 111, "sceneOne", {4}, 80},
        {Built::SceneOne, 115, "sceneOne", {8}, 80},
    };
    for (const VariantShots& row : table) {
        SCOPED_TRACE(row.action);
        SceneObject* object = Build(row.what);
        ActionState* state = object->GetBody().FindState(row.action);
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->IsOneShot(), 1);
        std::vector<int> frames;
        for (int i = 0; i < state->GetStepCount(); ++i) {
            ActionStep* step = state->GetStep(i);
            ASSERT_NE(step, nullptr);
            frames.push_back(step->GetKeyFrame());
            EXPECT_STREQ(step->GetName(), row.name);
            EXPECT_EQ(step->GetAnimation(), -1);
            EXPECT_EQ(step->GetReachMs(), 0);
            EXPECT_EQ(step->GetHoldMs(), row.holdMs);
        }
        // Comparing whole lists also catches a missing or extra step, which the checks inside the
        // loop cannot see.
        EXPECT_EQ(frames, row.keyFrames);
    }
}

// The defaulted comparison covers all three fields and is what lets whole lists of cues be
// compared.
struct Cue {
    ActionId action;
    int sound;
    bool repeatable;
    bool operator==(const Cue&) const = default;
};

// Besides collecting the cues it checks that each is filed under its own action and has not been
// played yet. It uses EXPECT because a fatal ASSERT cannot be used in a function that returns a
// value.
std::vector<Cue> Cues(SceneObject* object)
{
    std::vector<Cue> cues;
    for (auto it = object->GetBody().SoundsBegin(); it != object->GetBody().SoundsEnd(); ++it) {
        StateSound* cue = it->second;
        EXPECT_EQ(cue->GetState(), it->first);
        EXPECT_EQ(cue->IsPlayed(), 0);
        cues.push_back({it->first, cue->GetSound(), cue->IsRepeatable() != 0});
    }
    return cues;
}

TEST_F(MissionBuildersTest, CuesNameTheirEffects)
{
    // Action 6 has the one cue marked repeatable. Order matters in the comparison, so the rows
    // follow the order of the action ids.
    const std::vector<Cue> player = {{1, 0, false},  {2, 0, false},  {3, 1, false},  {5, 2, false},
                                     {6, 9, true},   {10, 3, false}, {11, 3, false}, {12, 4, false},
                                     {13, 5, false}, {15, 7, false}, {16, 7, false}, {18, 7, false}};
    // The enemy has no cues for actions 1, 2, 3, 5 and 6, which leaves 7 of the player's 12. For
    // 15, 16 and 18 it uses sound 6 where the player uses 7.
    const std::vector<Cue> enemy = {{10, 3, false}, {11, 3, false}, {12, 4, false}, {13, 5, false},
                                    {15, 6, false}, {16, 6, false}, {18, 6, false}};
    EXPECT_EQ(Cues(Build(Built::Player)), player);
    EXPECT_EQ(Cues(Build(Built::Enemy)), enemy);
    EXPECT_EQ(Cues(Build(Built::Door)), (std::vector<Cue>{{100, 8, false}, {101, 8, false}}));
}

TEST_F(MissionBuildersTest, FightersCarryASphereAtTheirBodyAndTheirShadowFlag)
{
    for (Built what : {Built::Player, Built::Enemy, Built::Monster}) {
        // Both values are tried, so a builder that ignored the flag and set a constant would fail
        // one of the two rounds.
        for (std::uint8_t shadow : {0, 1}) {
            // Packs both loop values into one number: 11 is the enemy with a shadow, 20 the
            // monster without.
            SCOPED_TRACE(static_cast<int>(what) * 10 + shadow);
            SceneObject* fighter = Build(what, shadow);
            EXPECT_EQ(fighter->GetCastsShadow(), shadow);
            EXPECT_NE(fighter->GetSkeleton(), nullptr) << "skeleton instanced";
            EXPECT_GT(fighter->GetVertexCount(), 0) << "mesh instanced";
            // A null volume, or a collider of another shape, ends in a null pointer here and stops
            // the test before the sphere is read.
            auto* sphere = dynamic_cast<SphereCollider*>(AsCollider(fighter->GetBody().GetVolume()));
            ASSERT_NE(sphere, nullptr);
            EXPECT_FLOAT_EQ(sphere->GetRadius(), 20.0f);
            EXPECT_EQ(sphere->GetMode(), ColliderModes::Solid);
            EXPECT_TRUE(sphere->IsMovable());
            // A builder is given no collision world, so the sphere cannot belong to a cell yet and
            // both indices stay at -1.
            EXPECT_EQ(sphere->GetCell(), -1);
            EXPECT_EQ(sphere->GetSubCell(), -1);
            // The sphere has to start exactly where the body is; an offset here would put
            // collisions beside the drawn figure.
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(sphere->GetPosition(i), fighter->GetBody().GetPosition(i));
            EXPECT_EQ(fighter->GetBody().GetPosition(1), 50.0f) << "placed at the model's start";
        }
    }
    for (Built what : {Built::Door, Built::Opening, Built::SceneOne}) {
        SceneObject* object = Build(what);
        EXPECT_EQ(object->GetBody().GetVolume(), nullptr);
        // Build passes a shadow flag of 1 by default, yet these objects must report 0.
        EXPECT_EQ(object->GetCastsShadow(), 0);
        EXPECT_EQ(object->GetSkeleton(), nullptr);
        EXPECT_GT(object->GetPolygonCount(), 0) << "mesh instanced";
    }
}

// Play progress and the played mark live in these records, so two enemies sharing one would
// disturb each other. The test gathers the address of each state, step, cue and volume and looks
// for repeats.
TEST_F(MissionBuildersTest, FightersFromOneModelShareNoRecord)
{
    Model* model = Load("enemy.mdl");
    std::set<const void*> seen;
    std::size_t records = 0;
    auto note = [&](const void* record) {
        ++records;
        seen.insert(record);
    };
    for (int i = 0; i < 5; ++i) {
        // Keep holds on to all five enemies until teardown. If one were freed inside the loop, a
        // later one could reuse its addresses and look as if it shared records.
        EnemyActor* enemy = Keep(Mission::BuildEnemy(model, &toolkit, 1));
        EntityBody& body = enemy->GetBody();
        for (auto it = body.StatesBegin(); it != body.StatesEnd(); ++it) {
            note(it->second);
            for (int s = 0; s < it->second->GetStepCount(); ++s)
                note(it->second->GetStep(s));
        }
        for (auto it = body.SoundsBegin(); it != body.SoundsEnd(); ++it)
            note(it->second);
        note(body.GetVolume());
    }
    EXPECT_EQ(seen.size(), records);
    // Guards the check above, which would also pass with nothing collected. An enemy has 16
    // states, 35 steps, 7 cues and 1 volume, 59 records, so five give 295.
    EXPECT_EQ(records, 5u * (16 + 35 + 7 + 1));
}

TEST_F(MissionBuildersTest, MissingAndRepeatedAnimationNames)
{
    // This model has no climb animation, and walk stands at both index 1 and index 3.
    files.WriteModel("odd.mdl", FighterData({"jump", "walk", "beaten", "walk"}, 5));
    EnemyActor* enemy = Keep(Mission::BuildEnemy(Load("odd.mdl"), &toolkit, 1));
    ActionState* climb = enemy->GetBody().FindState(Action::Climb);
    ASSERT_NE(climb, nullptr) << "a state without its animation is still built";
    ASSERT_EQ(climb->GetStepCount(), 2);
    // The steps exist but point at no animation, so code that poses a fighter has to expect an
    // index of -1.
    EXPECT_EQ(climb->GetStep(0)->GetAnimation(), -1);
    EXPECT_EQ(climb->GetStep(1)->GetAnimation(), -1);
    ActionState* walk = enemy->GetBody().FindState(Action::Walk);
    // The lookup stops at the first match, so each walking step gets 1 and the later animation at
    // 3 is not used.
    for (int s = 0; s < walk->GetStepCount(); ++s)
        EXPECT_EQ(walk->GetStep(s)->GetAnimation(), 1) << "the first of two animations of one name";
}

TEST_F(MissionBuildersTest, ADoorPlaysItsShapesOnceWithItsCue)
{
    SceneObject* door = Build(Built::Door);
    MotionController motion;
    // Both actions run on the same door, so the second one also shows that a finished door can be
    // started again.
    for (ActionId action : {Action::DoorOpen, Action::DoorClose}) {
        door->GetBody().SetAction(action);
        // Read straight after SetAction, before any clock has moved: setting the action selects
        // its cue at once.
        EXPECT_EQ(door->GetBody().GetCurrentSound()->GetSound(), 8);
        std::vector<int> shown;
        // Four steps held for 80 ms take 320 ms, and 40 frames of 10 ms allow 400. The bound keeps
        // a door that never finishes from looping for ever.
        for (int frame = 0; frame < 40 && door->GetBody().GetAction() != Action::None; ++frame) {
            // The clocks must advance before the sequence is stepped, as the controller decides
            // from the elapsed time whether the next step is due.
            door->AdvanceClocks(10);
            motion.StepSequence(door);
            // Stepping may end the action in this very frame, so the key frame is noted only while
            // the action set above is still running.
            if (ActionStep* step = door->GetBody().GetCurrentStep(); step && door->GetBody().GetAction() == action)
                shown.push_back(step->GetKeyFrame());
        }
        EXPECT_EQ(door->GetBody().GetAction(), Action::None);
        // A step stays current for several frames, so neighbouring repeats are folded: 0, 0, 1, 1
        // becomes 0, 1. Nothing is sorted, so a jump back to an earlier shape would still show.
        shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
        const std::vector<int> expected = action == Action::DoorOpen ? std::vector<int>{0, 1, 2, 3}
                                                                     : std::vector<int>{3, 2, 1, 0};
        EXPECT_EQ(shown, expected);
    }
}

}  // namespace
