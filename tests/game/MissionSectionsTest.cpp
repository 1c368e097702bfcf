/*
 * Tests PrepareSection, which changes one set of objects, controllers and models from section to
 * section. SetUp connects the services, some real and some only recording, loads the models and
 * leaves the maps empty; Prepare then runs one section on them. Since a section builds on what the
 * earlier ones left, the tests mostly go upwards from 0 and compare the maps, the recorded calls
 * and the fighters' positions after each step. One test breaks that order deliberately, and a
 * derived fixture repeats the script on the files of the build.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/facade/ModelFacade.h"
#include "audio/SoundInterface.h"
#include "game/GameTypes.h"
#include "game/Mission.h"
#include "model/ModelTypes.h"
#include "physics/CollisionWorld.h"
#include "physics/PhysicsTypes.h"
#include "platform/SteppedClock.h"
#include "render/Animator.h"
#include "render/GLCamera.h"
#include "render/ModelToolkit.h"
#include "render/ModelToolkitTypes.h"
#include "render/TexturedRenderer.h"
#include "scene/Actor.h"
#include "scene/CameraBody.h"
#include "scene/ControlTypes.h"
#include "scene/FreeMoveController.h"
#include "scene/InputDevice.h"
#include "scene/SceneTypes.h"
#include "tests/game/MissionFixtures.h"
#include "tests/support/FactoryScope.h"

namespace {

using Keys = std::vector<std::int32_t>;

// Starts and stops share one list, so their order relative to each other is kept as well.
class NotingMusic : public SoundInterface {
public:
    void PlayMusic(std::int32_t id) override { events.push_back("play " + std::to_string(id)); }
    void StopMusic(std::int32_t id) override { events.push_back("stop " + std::to_string(id)); }
    std::vector<std::string> events;
};

class NotingWorld : public CollisionWorld {
public:
    using CollisionWorld::AddGlobal;
    void AddCell(std::int32_t cell, SubCellMap* subCells) override
    {
        cells.push_back(cell);
        CollisionWorld::AddCell(cell, subCells);
    }
    std::vector<std::int32_t> cells;
    // Overriding one AddGlobal would hide other overloads of that name in the base class; the
    // using declaration above keeps them callable.
    void AddGlobal(Collider* collider) override
    {
        // The call is noted and then passed on, so the world still behaves as a working collision
        // world.
        added.push_back(collider);
        CollisionWorld::AddGlobal(collider);
    }
    std::vector<Collider*> added;
};

class NotingAnimator : public Animator {
public:
    // Only notes the object and does not call the base class, so the list shows who was posed and
    // in what order, without any pose being computed.
    void Animate(SceneObject* object) override { posed.push_back(object); }
    std::vector<SceneObject*> posed;
};

// Works for the object, controller and model maps alike. The keys come in the map's iteration
// order, and the expected lists are written in ascending order.
template <class Map>
Keys KeysOf(const Map& map)
{
    Keys keys;
    for (const auto& entry : map)
        keys.push_back(entry.first);
    return keys;
}

class MissionSectionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock is made before the renderer and reset after it in TearDown, so it is there for
        // the renderer's whole life.
        clock = std::make_unique<platform::SteppedClock>();
        ModelFacade::Instance()->GetModelLoader();
        // A virtual call that works because it is made in SetUp; from the base constructor it
        // would not reach the derived fixture's version. The files must be in place before the
        // models are loaded below.
        WriteResources();
        // A fatal failure in SetUp keeps the test body from running, but TearDown still runs and
        // finds empty maps and perhaps no renderer.
        ASSERT_NE(TestWindow(), nullptr) << "no GL window";
        renderer = std::make_unique<TexturedRenderer>(TestWindow(), TestWindowWidth, TestWindowHeight, &camera);
        ASSERT_TRUE(renderer->HasContext()) << "no GL context";
        // The services point at members of this fixture, so they are good only as long as it
        // lives.
        services.viewer = &viewer;
        services.viewerController = &freeMove;
        services.renderer = renderer.get();
        services.sound = &music;
        services.toolkit = &toolkit;
        services.animator = &animator;
        services.keyboard = &keyboard;
        services.collision = &world;
        mission.LoadModels(services);
    }
    void TearDown() override
    {
        // Objects, controllers and models are given back while the renderer still exists; it is
        // reset only afterwards.
        ReleaseRun(objects, controllers, mission.GetModels(), toolkit);
        renderer.reset();
        clock.reset();
    }

    virtual void WriteResources() { files.WriteAll(); }
    void Prepare(std::int32_t section) { mission.PrepareSection(&objects, &controllers, section, services); }
    Actor* Fighter(ObjectKey key) { return dynamic_cast<Actor*>(objects.at(key)); }
    // The key of the object whose body volume a global collider is.
    std::int32_t OwnerOf(Collider* collider)
    {
        // Searches all objects and answers -1 when the collider belongs to none of them, a key
        // that the expected lists do not contain.
        for (const auto& [key, object] : objects) {
            if (AsCollider(object->GetBody().GetVolume()) == collider)
                return key;
        }
        return -1;
    }

    std::unique_ptr<platform::SteppedClock> clock;
    // Declared ahead of the mission and the other engine objects, so the types are registered
    // before those are made and remain so until they are destroyed.
    FactoryScope scope{{RegisterModelTypes, RegisterSceneTypes, RegisterPhysicsTypes, RegisterToolkitTypes,
                        RegisterControlTypes, RegisterGameTypes}};
    MissionFiles files;
    GLCamera camera;
    CameraBody viewer{&camera};
    FreeMoveController freeMove;
    std::unique_ptr<TexturedRenderer> renderer;
    NotingMusic music;
    ModelToolkit toolkit;
    NotingAnimator animator;
    InputDevice keyboard;
    NotingWorld world;
    MissionServices services;
    Mission mission{nullptr, TestWindowWidth, TestWindowHeight};
    ObjectMap objects;
    ControllerMap controllers;
};

// What should hold once this section and all the ones before it have been prepared. The globals
// and the music list only what this section added, while the other columns describe the state
// built up so far.
struct SectionState {
    std::int32_t section;
    Keys objects;
    Keys controllers;
    Keys models;
    Keys globalsAdded;
    bool freeMoveCommanded;
    bool enemiesCommanded;
    std::vector<std::string> music;
};

// Each model has a texture of its own name; the enemies share theirs.
int DistinctModels(const ObjectMap& objects)
{
    // The set counts a model shared by several objects once, so five enemies add one to the
    // result.
    std::set<Model*> models;
    for (const auto& entry : objects)
        models.insert(entry.second->GetModel());
    return static_cast<int>(models.size());
}

TEST_F(MissionSectionsTest, EachSectionLeavesTheMapsFlagsAndMusicItsScriptSays)
{
    const Keys allModels = {0, 2, 3, 4, 6, 7};
    const Keys fightModels = {0, 2, 3, 4};
    const Keys cast = {2, 3, 4, 5, 6, 7, 8};
    const Keys castControllers = {3, 4, 5, 6, 7, 8};
    const Keys fight = {2, 3, 4, 5, 6};
    const Keys fightControllers = {3, 4, 5, 6};
    // The rows build on each other. Object 0 exists only after section 1, and model 6 is gone from
    // section 2 on; object 1 exists only after section 2, and model 7 is gone from section 3 on.
    // Section 4 drops fighters 7 and 8 with their controllers. Door 10 stays for sections 7 and 8,
    // door 11 for 9 and 10, and object 9 comes with section 13.
    const SectionState table[] = {
        {0, cast, castControllers, allModels, {}, false, false, {}},
        {1, {0, 2, 3, 4, 5, 6, 7, 8}, castControllers, allModels, {}, false, false, {}},
        {2, {1, 2, 3, 4, 5, 6, 7, 8}, castControllers, {0, 2, 3, 4, 7}, {}, false, false, {}},
        {3, cast, castControllers, fightModels, {}, false, false, {}},
        {4, fight, fightControllers, fightModels, {3, 4, 5, 6}, true, true, {"play 5"}},
        {5, fight, fightControllers, fightModels, {3, 4, 5}, true, true, {}},
        {6, fight, fightControllers, fightModels, {3, 4, 5, 6}, true, true, {}},
        {7, {2, 3, 4, 5, 6, 10}, fightControllers, fightModels, {}, true, true, {}},
        {8, {2, 3, 4, 5, 6, 10}, fightControllers, fightModels, {3, 4, 5, 6}, true, true, {}},
        {9, {2, 3, 4, 5, 6, 11}, fightControllers, fightModels, {}, true, true, {}},
        {10, {2, 3, 4, 5, 6, 11}, fightControllers, fightModels, {3, 4, 5, 6}, true, true, {}},
        {11, fight, fightControllers, fightModels, {3, 4, 5}, true, true, {}},
        {12, fight, fightControllers, fightModels, {3, 4, 5, 6}, true, true, {}},
        {13, {2, 3, 4, 5, 6, 9}, fightControllers, fightModels, {}, true, true, {"stop 5"}},
    };
    EXPECT_TRUE(freeMove.IsCommandDriven()) << "after the models are loaded";
    for (const SectionState& row : table) {
        SCOPED_TRACE("section " + std::to_string(row.section));
        // The two recordings are emptied for each row, but the maps are not, since the next
        // section needs them.
        world.added.clear();
        music.events.clear();
        Prepare(row.section);
        EXPECT_EQ(KeysOf(objects), row.objects);
        EXPECT_EQ(KeysOf(controllers), row.controllers);
        EXPECT_EQ(KeysOf(mission.GetModels()), row.models);
        Keys owners;
        // Colliders are turned into object keys, so the row states whose volume was added and in
        // which order.
        for (Collider* collider : world.added)
            owners.push_back(OwnerOf(collider));
        EXPECT_EQ(owners, row.globalsAdded);
        EXPECT_EQ(freeMove.IsCommandDriven(), row.freeMoveCommanded);
        for (ObjectKey key = 4; key <= 8; ++key) {
            // From section 4 on keys 7 and 8 are gone. Without this check, operator[] would insert
            // null controllers for them and spoil the key lists of later rows.
            if (controllers.count(key)) {
                EXPECT_EQ(controllers[key], controllers[4]) << "one enemy controller";
                EXPECT_EQ(controllers[key]->IsCommandDriven(), row.enemiesCommanded);
            }
        }
        // The player's controller is not command driven in any section, and it must be a different
        // object from the one the enemies share.
        EXPECT_FALSE(controllers.at(3)->IsCommandDriven());
        EXPECT_NE(controllers.at(3), controllers.at(4));
        EXPECT_EQ(music.events, row.music);
        // In section 4 the map, the player and the model shared by the three enemies should make
        // three textures; the door of section 7 brings it to four.
        EXPECT_EQ(renderer->GetTextureCount(), DistinctModels(objects)) << "scene textures rebuilt";
    }
}

TEST_F(MissionSectionsTest, TheCastTargetsEachOtherAndTheFirstFightKeepsThreeEnemies)
{
    Prepare(0);
    // This pointer is used again after four more sections, so the test also relies on the script
    // keeping the same player object.
    Actor* player = Fighter(3);
    EXPECT_EQ(player->GetKind(), Kind::Player);
    std::vector<Entity*> targets(player->TargetsBegin(), player->TargetsEnd());
    // The player's targets are expected in ascending key order, because the vectors are compared
    // element by element.
    const std::vector<Entity*> enemies = {objects[4], objects[5], objects[6], objects[7], objects[8]};
    EXPECT_EQ(targets, enemies);
    for (Entity* enemy : enemies) {
        EXPECT_EQ(enemy->GetKind(), Kind::Enemy);
        EXPECT_EQ(std::vector<Entity*>(enemy->TargetsBegin(), enemy->TargetsEnd()), std::vector<Entity*>{player});
    }
    EXPECT_EQ(objects[2]->GetKind(), Kind::Map);
    EXPECT_GT(objects[2]->GetFaceCount(), 0) << "the map has its own mesh";

    // The first fight needs the cast as sections 1 to 3 leave it, so they are run in turn instead
    // of going straight to section 4.
    for (std::int32_t section = 1; section <= 4; ++section)
        Prepare(section);
    targets.assign(player->TargetsBegin(), player->TargetsEnd());
    // Enemies 7 and 8 must have left the target list as well as the map, or the player would keep
    // pointers to objects that have been removed.
    EXPECT_EQ(targets, (std::vector<Entity*>{objects[4], objects[5], objects[6]}));
    EXPECT_FALSE(player->IsDead());
    EXPECT_TRUE(player->IsVisible()) << "shown from the first frame";
    EXPECT_FALSE(player->GetBody().GetBlinkTimer()->IsRunning());
    // The list is not emptied in this test, so it also shows that sections 0 to 3 posed nobody and
    // section 4 posed each remaining fighter once.
    EXPECT_EQ(animator.posed, (std::vector<SceneObject*>{objects[3], objects[4], objects[5], objects[6]}));
    EXPECT_TRUE(renderer->IsFadeDone());
    EXPECT_GE(clock->Milliseconds(), 1000u + 1500u) << "frames were drawn until the fade-in was over";
    EXPECT_EQ(viewer.GetTarget(), player);
    EXPECT_EQ(viewer.GetCell(), 0);
    EXPECT_EQ(viewer.GetArea(), 0);
    // The player starts this section at (80, 60, 200), so the viewer is expected 40, 300 and 270
    // units away from it along the three axes.
    EXPECT_NEAR(viewer.GetPosition(0), 120.0f, 0.01f);
    EXPECT_NEAR(viewer.GetPosition(1), 360.0f, 0.01f);
    EXPECT_NEAR(viewer.GetPosition(2), 470.0f, 0.01f);
}

// The place and facing expected for one fighter after a section. With respawned false the section
// has only set a new spawn point, and the fighter gets there when Respawn is called.
struct Spot {
    std::int32_t section;
    ObjectKey key;
    float x, y, z;
    float forwardX, forwardZ;
    std::int32_t area;
    bool respawned;
};

TEST_F(MissionSectionsTest, FightersArePlacedAndOnlyTheRespawnedOnesMove)
{
    const Spot spots[] = {
        {4, 3, 80, 60, 200, 1, 0, 0, true},         {4, 5, 1800, 60, 100, -1, 0, 0, true},
        {5, 3, 1500, 60, 200, 1, 0, 0, false},      {5, 4, 2300, 60, 200, -1, 0, 0, true},
        {6, 5, 2270, 560, -50, 0, -1, 1, true},     {8, 3, 2200, 560, -200, 1, 0, 1, false},
        {8, 4, 2800, 610, -200, -1, 0, 2, true},    {8, 6, 2250, 560, -290, 0, 1, 1, true},
        {10, 4, 2975, 1110, -275, 0, -1, 3, true},  {11, 3, 2500, 1110, -275, -1, 0, 3, false},
        {11, 5, 2600, 1110, -275, 1, 0, 3, true},   {12, 6, 2950, 1110, -275, -1, 0, 3, true},
    };
    for (std::int32_t section = 0; section <= 12; ++section) {
        float before[3] = {0, 0, 0};
        // Before section 0 there is no player, and at() in Fighter would throw for the missing
        // key.
        if (objects.count(3)) {
            for (int i = 0; i < 3; ++i)
                before[i] = Fighter(3)->GetPosition(i);
        }
        // Enemy 6 has no row for section 5, so its x is compared across that section separately.
        const bool sixBefore = objects.count(6) && section == 5;
        const float sixX = sixBefore ? Fighter(6)->GetPosition(0) : 0.0f;
        Prepare(section);
        if (section == 5) {
            EXPECT_EQ(Fighter(6)->GetPosition(0), sixX) << "enemy 6 is not touched in section 5";
        }
        for (const Spot& spot : spots) {
            if (spot.section != section)
                continue;
            SCOPED_TRACE("section " + std::to_string(section) + " key " + std::to_string(spot.key));
            Actor* fighter = Fighter(spot.key);
            if (!spot.respawned) {
                // The saved position is that of object 3, so a row with respawned false can only
                // be written for key 3, as the three rows here are.
                for (int i = 0; i < 3; ++i)
                    EXPECT_EQ(fighter->GetPosition(i), before[i]) << "the spawn point moves, the fighter stays";
                // Respawning by hand brings the fighter to the new spawn point, so the checks
                // below serve both kinds of row. It also moves the player for later sections,
                // which is why the position is read afresh in each round.
                fighter->Respawn();
            }
            EXPECT_EQ(fighter->GetPosition(0), spot.x);
            EXPECT_EQ(fighter->GetPosition(1), spot.y);
            EXPECT_EQ(fighter->GetPosition(2), spot.z);
            EXPECT_NEAR(fighter->GetForward(0), spot.forwardX, 1e-6);
            EXPECT_NEAR(fighter->GetForward(2), spot.forwardZ, 1e-6);
            // left = up x forward
            EXPECT_NEAR(fighter->GetLeft(0), spot.forwardZ, 1e-6);
            // With up (0, 1, 0) and forward (1, 0, 0) the cross product is (0, 0, -1), hence the
            // minus sign on z.
            EXPECT_NEAR(fighter->GetLeft(2), -spot.forwardX, 1e-6);
            EXPECT_NEAR(fighter->GetUp(1), 1.0f, 1e-6);
            EXPECT_EQ(fighter->GetCell(), 0);
            EXPECT_EQ(fighter->GetArea(), spot.area);
            EXPECT_FALSE(fighter->IsDead());
        }
    }
}

TEST_F(MissionSectionsTest, DoorsOpenCloseAndGoAndTheMonsterWaitsUnplaced)
{
    struct DoorStep {
        std::int32_t section;
        ObjectKey key;
        ActionId action;
    };
    // Each door is opened by one section and closed by the next, and the same object has to be
    // there in both.
    const DoorStep steps[] = {{7, 10, Action::DoorOpen},
                              {8, 10, Action::DoorClose},
                              {9, 11, Action::DoorOpen},
                              {10, 11, Action::DoorClose}};
    // Runs on to section 13, which has no door step but makes the monster checked after the loop.
    for (std::int32_t section = 0; section <= 13; ++section) {
        Prepare(section);
        for (const DoorStep& step : steps) {
            if (step.section != section)
                continue;
            SCOPED_TRACE(section);
            SceneObject* door = objects.at(step.key);
            EXPECT_EQ(door->GetKind(), Kind::Door);
            EXPECT_EQ(door->GetBody().GetAction(), step.action);
        }
    }
    SceneObject* monster = objects.at(9);
    EXPECT_EQ(monster->GetKind(), Kind::Monster);
    EXPECT_EQ(monster->GetBody().GetAction(), Action::None);
    // The 50 is the y of the root bone that FighterData gives to each character model.
    EXPECT_EQ(monster->GetPosition(1), 50.0f) << "at its model's start, not placed";
}

TEST_F(MissionSectionsTest, SectionsPreparedOutOfOrderSkipWhatIsMissing)
{
    // Nothing made yet: every later section finds its objects missing.
    for (std::int32_t section : {4, 5, 8, 11, 3, 2, 13, 12, 99, -1}) {
        SCOPED_TRACE(section);
        // The numbers 99 and -1 lie outside the sections 0 to 13 and have to be passed over
        // quietly, just like a section whose objects do not exist.
        Prepare(section);
    }
    EXPECT_EQ(KeysOf(objects), (Keys{9})) << "the monster needs only its model";
    EXPECT_TRUE(controllers.empty());
    // Section 0 makes objects 2 to 8 and section 4 takes 7 and 8 away; the repeated section 4 then
    // finds them already gone. Object 9 is left over from the earlier section 13.
    Prepare(0);
    Prepare(4);
    Prepare(4);
    EXPECT_EQ(KeysOf(objects), (Keys{2, 3, 4, 5, 6, 9}));
    // Section 2 drops the model that section 1 builds object 0 from, so running section 1
    // afterwards must make no object and must not fail. The repeat checks that a second drop does
    // no harm.
    Prepare(2);
    Prepare(2);
    Prepare(1);
    EXPECT_EQ(objects.count(0), 0u) << "the opening's model has gone";
}

// The same script over the resource set the build writes.
class MissionOnTheResourceSetTest : public MissionSectionsTest {
protected:
    // Moves on from the temporary folder, which the base fixture has still created, so that
    // relative paths lead to the build's files. The destructor of MissionFiles later returns to
    // the directory that was current before both changes.
    void WriteResources() override { std::filesystem::current_path(BRAWLER_BUILD_DIR); }
};

TEST_F(MissionOnTheResourceSetTest, EverySectionIsPreparedFromTheRealFiles)
{
    // The stage is loaded here, unlike in the tests above, because the Resolve call in section 4
    // needs real pieces to find the player's area.
    mission.LoadStage(&world);
    EXPECT_EQ(world.cells, (std::vector<std::int32_t>{0}));
    for (std::int32_t section = 0; section < 14; ++section) {
        SCOPED_TRACE(section);
        Prepare(section);
        EXPECT_GT(renderer->GetTextureCount(), 0);
        if (section == 4) {
            Actor* player = Fighter(3);
            world.Resolve(player);
            EXPECT_EQ(player->GetArea(), 0) << "the first fight starts on the stage's first sub-cell";
            // Resolving may shift the player a little, so x only has to stay within one unit of
            // the spawn point's 80.
            EXPECT_NEAR(player->GetPosition(0), 80.0f, 1.0f);
        }
    }
    // After the last section both doors and the two scripted scene objects are gone, which leaves
    // the map, four fighters and the monster.
    EXPECT_EQ(KeysOf(objects), (Keys{2, 3, 4, 5, 6, 9}));
}

}  // namespace
