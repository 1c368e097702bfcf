#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/facade/EngineFacade.h"
#include "app/facade/ModelFacade.h"
#include "audio/SoundInterface.h"
#include "game/GameTypes.h"
#include "game/Mission.h"
#include "game/EndingRunner.h"
#include "game/MissionTitleRunner.h"
#include "game/OpeningRunner.h"
#include "game/PlayRunner.h"
#include "game/SceneOneRunner.h"
#include "game/SplashRunner.h"
#include "game/MissionTables.h"
#include "model/Model.h"
#include "model/ModelTypes.h"
#include "physics/CollisionWorld.h"
#include "physics/LadderCollider.h"
#include "physics/PhysicsTypes.h"
#include "render/ModelToolkit.h"
#include "render/ModelToolkitTypes.h"
#include "scene/ControlIds.h"
#include "scene/FreeMoveController.h"
#include "scene/InputDevice.h"
#include "scene/SceneTypes.h"
#include "tests/game/MissionFixtures.h"
#include "tests/support/FactoryScope.h"

namespace {

// Keeps a view of the cell the mission files; the world still owns it.
class WatchedWorld : public CollisionWorld {
public:
    void AddCell(std::int32_t cell, SubCellMap* subCells) override
    {
        // Filing the same cell twice would overwrite the entry, so the size of this map counts
        // distinct cells. The pointer is only good while the world lives.
        filed[cell] = subCells;
        CollisionWorld::AddCell(cell, subCells);
    }
    std::map<std::int32_t, SubCellMap*> filed;
};

// Each piece wrote its first corner at x = 10 times its place in the stage table.
std::string PieceName(Collider* collider)
{
    auto* mesh = dynamic_cast<MeshCollider*>(collider);
    // A null pointer or a collider that is no mesh makes the cast give null; the "?" then fails
    // the comparison with the expected names instead of crashing the test.
    if (!mesh || !mesh->GetVertex(0))
        return "?";
    const float* corner = mesh->GetVertex(0);
    // A ladder's first corner is its bottom face's, 20 units left of the piece's x.
    const float x = corner[0] + (mesh->GetKind() == ColliderKinds::Ladder ? 20.0f : 0.0f);
    // Adding a half before the cast rounds to the nearest index and absorbs small float errors: x
    // = 30 gives 3.5, which is cut to 3.
    const auto index = static_cast<std::size_t>(x / 10.0f + 0.5f);
    if (index >= StagePieces().size())
        return "?";
    std::string file = StagePieces()[index].file;
    // Keeps what stands between the last backslash and the extension. The 5 covers that backslash
    // and the four characters of ".mdl": in a 12-character "a\\sp00_l.mdl", counting the backslash
    // once, it leaves 12 - 1 - 5 = 6 characters, "sp00_l".
    return file.substr(file.rfind('\\') + 1, file.size() - file.rfind('\\') - 5);
}

class MissionLoadingTest : public ::testing::Test {
protected:
    MissionLoadingTest()
    {
        ModelFacade::Instance()->GetModelLoader();
        files.WriteAll();
    }
    ~MissionLoadingTest() override
    {
        ObjectMap objects;
        ControllerMap controllers;
        ModelToolkit toolkit;
        // The object and controller maps are empty because the tests of this fixture only load;
        // just the mission's models have to be given back. This runs in the destructor body, while
        // the registered types and the mission still exist.
        ReleaseRun(objects, controllers, mission.GetModels(), toolkit);
    }

    // Members are built in this order and destroyed in reverse, so the types are registered before
    // the mission is made and stay registered until it is gone.
    FactoryScope scope{{RegisterModelTypes, RegisterSceneTypes, RegisterPhysicsTypes, RegisterToolkitTypes}};
    MissionFiles files;
    Mission mission{nullptr, 640, 480};
};

TEST_F(MissionLoadingTest, TheStageFillsTheSixSubCellListsOfCellZeroWithSharedPieces)
{
    WatchedWorld world;
    mission.LoadStage(&world);
    // Fatal checks, because the dereference below would go through a null pointer if cell 0 had
    // not been filed.
    ASSERT_EQ(world.filed.size(), 1u);
    ASSERT_EQ(world.filed.count(0), 1u);
    const SubCellMap& subCells = *world.filed[0];

    const std::map<std::int32_t, std::vector<std::string>> expected = {
        {0, {"sp00_l", "sp00_a1", "sp00_a2", "sp00_s"}},
        {1, {"sp00_l", "sp01_a1", "sp00_a1", "sp00_a2", "sp02_a1", "sp05_a1", "sp01_s"}},
        {2, {"sp02_l", "sp02_a1", "sp01_a1", "sp00_a1", "sp02_s"}},
        {3, {"sp02_l", "sp03_l", "sp03_a1", "sp01_a2", "sp01_a3", "sp01_a4", "sp02_a2", "sp05_a2", "sp03_s"}},
        {4, {"sp03_l", "sp04_a1", "sp04_a2", "sp01_a3", "sp01_a4", "sp02_a2", "sp03_a1", "sp05_a1", "sp05_a3",
             "sp04_s"}},
        {5, {"sp05_a1", "sp05_a2", "sp05_a3", "sp05_s"}},
    };
    std::map<std::string, Collider*> byName;
    ASSERT_EQ(subCells.size(), expected.size());
    for (const auto& [subCell, names] : expected) {
        SCOPED_TRACE(subCell);
        ASSERT_EQ(subCells.count(subCell), 1u);
        std::vector<std::string> listed;
        for (Collider* collider : *subCells.at(subCell)) {
            const std::string name = PieceName(collider);
            listed.push_back(name);
            // When the name is already known, emplace keeps the first pointer and returns it, so a
            // piece loaded a second time for another list shows up as a different address.
            auto [it, fresh] = byName.emplace(name, collider);
            EXPECT_EQ(it->second, collider) << name << " is one object in every list";
        }
        EXPECT_EQ(listed, names);
    }
    // The six lists hold 4 + 7 + 5 + 9 + 10 + 4 = 39 entries, which come down to 23 objects
    // because neighbouring sub-cells share pieces.
    ASSERT_EQ(byName.size(), 23u);

    // Every piece: cell 0, fixed, its own sub-cell, area pieces by their name, solids and ladders solid.
    for (const auto& [name, collider] : byName) {
        SCOPED_TRACE(name);
        EXPECT_EQ(collider->GetCell(), 0);
        EXPECT_FALSE(collider->IsMovable());
        // The two digits after "sp" give the piece's own sub-cell, whatever lists it appears in:
        // sp05_a1 is listed under 1, 4 and 5 but belongs to 5.
        EXPECT_EQ(collider->GetSubCell(), std::stoi(name.substr(2, 2)));
        const bool area = name.find("_a") != std::string::npos;
        EXPECT_EQ(collider->GetMode(), area ? ColliderModes::Area : ColliderModes::Solid);
        const bool ladder = name.back() == 'l';
        EXPECT_EQ(collider->GetKind(), ladder ? ColliderKinds::Ladder : ColliderKinds::Mesh);
    }
    struct Keys {
        const char* name;
        std::int32_t upper, lower;
    };
    // Each ladder joins its own sub-cell to the next one up, and these are the two lists it
    // appears in above: sp02_l is listed under 2 and 3.
    for (const Keys& keys : {Keys{"sp00_l", 1, 0}, Keys{"sp02_l", 3, 2}, Keys{"sp03_l", 4, 3}}) {
        auto* ladder = dynamic_cast<LadderCollider*>(byName[keys.name]);
        ASSERT_NE(ladder, nullptr) << keys.name;
        EXPECT_EQ(ladder->GetUpperCell(), 0);
        EXPECT_EQ(ladder->GetUpperSubCell(), keys.upper);
        EXPECT_EQ(ladder->GetLowerCell(), 0);
        EXPECT_EQ(ladder->GetLowerSubCell(), keys.lower);
    }
}

TEST_F(MissionLoadingTest, AMissingStagePieceFailsTheLoad)
{
    // The relative path works because the fixture has made its temporary folder current. With a
    // single piece gone, the load has to throw instead of filing an incomplete stage.
    std::filesystem::remove("resource/sp/map0/sp04_a2.mdl");
    CollisionWorld world;
    EXPECT_THROW(mission.LoadStage(&world), KeshException);
}

// Reports the keys of a set of codes as held down.
class HeldKeys : public InputDevice {
public:
    explicit HeldKeys(std::set<std::int32_t> down) : down(std::move(down)) {}
    // Writes one byte per requested code, so the caller's buffer must hold at least count bytes.
    void GetKeys(const std::int32_t* codes, std::int32_t count, std::uint8_t* out) override
    {
        for (std::int32_t i = 0; i < count; ++i)
            out[i] = down.count(codes[i]) ? 1 : 0;
    }

private:
    std::set<std::int32_t> down;
};

TEST_F(MissionLoadingTest, LoadingModelsBindsTheFreeMoveKeysAndFillsTheModelMap)
{
    FreeMoveController freeMove;
    MissionServices services;
    services.viewerController = &freeMove;
    mission.LoadModels(services);
    EXPECT_TRUE(freeMove.IsCommandDriven());

    struct Binding {
        std::int32_t code;
        std::int32_t slot;
    };
    // Each key is held alone and all slots are compared, so the test catches a key that sets the
    // wrong flag or more than one, and a flag left over from the previous round.
    for (const Binding& b : {Binding{0xC8, 0}, Binding{0xD0, 1}, Binding{0xCB, 2}, Binding{0xCD, 3},
                             Binding{0x25, 4}, Binding{0x26, 5}}) {
        HeldKeys keys({b.code});
        // The device of the previous round has gone out of scope by now, so the new one must be
        // set before the next poll.
        freeMove.SetInputDevice(&keys);
        freeMove.PollInput();
        for (std::int32_t slot = 0; slot < Flag::Count; ++slot)
            EXPECT_EQ(freeMove.GetFlag(slot), slot == b.slot) << "key " << b.code << " slot " << slot;
    }
    // None of these codes is among the six bindings, and held all at once they must leave each
    // flag clear. This also shows that the last bound key has been let go.
    HeldKeys others({0x11, 0x1F, 0x1E, 0x20, 0x16, 0x17, 0x1C, 0x01, 0x19});
    freeMove.SetInputDevice(&others);
    freeMove.PollInput();
    for (std::int32_t slot = 0; slot < Flag::Count; ++slot)
        EXPECT_FALSE(freeMove.GetFlag(slot)) << slot;

    const Mission::ModelMap& models = mission.GetModels();
    std::vector<ModelKey> keys;
    for (const auto& [key, model] : models) {
        keys.push_back(key);
        EXPECT_NE(model, nullptr);
    }
    // The comparison is exact, so an additional model under key 1 or 5 would fail it as well as a
    // missing one.
    EXPECT_EQ(keys, (std::vector<ModelKey>{0, 2, 3, 4, 6, 7}));
    // Told apart by what each file holds.
    EXPECT_EQ(models.at(2)->FindAnimation("unique skill"), 7);
    // The lookup answers -1 for a name that the file does not hold, which tells the enemy's file
    // from the player's.
    EXPECT_EQ(models.at(3)->FindAnimation("unique skill"), -1);
    EXPECT_EQ(models.at(4)->FindAnimation("roar"), 1);
    EXPECT_EQ(models.at(0)->GetSwitchCount(), 0);
    EXPECT_EQ(models.at(6)->GetSwitchCount(), 1);
    EXPECT_EQ(models.at(7)->GetAnimationCount(), 0);
}

TEST(MissionRunnersTest, EverySectionHasItsPlaceAndTheGameplaySectionsTheirClearCondition)
{
    FactoryScope scope{{RegisterGameTypes}};
    Mission mission{nullptr, 800, 600};
    mission.BuildRunners();
    struct Clearing {
        std::int32_t section;
        ClearKind kind;
        std::int32_t area;
        float x;
    };
    // Rows of kind 0 carry an x, rows of kind 1 an area with x at 0, and rows of kind 2 leave both
    // at 0. The zeros are compared too, so a runner has to report 0 for a value its kind does not
    // use.
    const Clearing play[] = {{4, 0, 0, 1500.0f}, {5, 0, 0, 2000.0f}, {6, 1, 1, 0.0f},
                             {7, 2, 0, 0.0f},    {8, 0, 2, 2680.0f}, {9, 2, 0, 0.0f},
                             {10, 1, 3, 0.0f},   {11, 1, 4, 0.0f},   {12, 0, 4, 2800.0f}};
    std::vector<SectionRunner*> runners(mission.GetRunners().begin(), mission.GetRunners().end());
    ASSERT_EQ(runners.size(), 14u);
    for (std::int32_t section = 0; section < 14; ++section) {
        SCOPED_TRACE(section);
        const Clearing* clearing = nullptr;
        // Keeps an earlier match while the rest of the table is passed over. A pointer still null
        // after the loop marks a scripted section, here 0 to 3 and 13.
        for (const Clearing& c : play)
            clearing = c.section == section ? &c : clearing;
        // The cast gives null both for another runner type and for an empty place in the list, so
        // a scripted section also needs the check that its entry is there.
        auto* runner = dynamic_cast<PlayRunner*>(runners[static_cast<std::size_t>(section)]);
        SectionRunner* given = runners[static_cast<std::size_t>(section)];
        if (!clearing) {
            EXPECT_EQ(runner, nullptr) << "a scripted section";
            ASSERT_NE(given, nullptr);
            EXPECT_EQ(given->GetWidth(), 800.0f);
            continue;
        }
        ASSERT_NE(runner, nullptr);
        EXPECT_EQ(runner->GetClearKind(), clearing->kind);
        EXPECT_EQ(runner->GetClearArea(), clearing->area);
        EXPECT_EQ(runner->GetClearX(), clearing->x);
        EXPECT_EQ(runner->GetWidth(), 800.0f);
        EXPECT_EQ(runner->GetHeight(), 600.0f);
    }
    EXPECT_NE(dynamic_cast<SplashRunner*>(runners[0]), nullptr);
    EXPECT_NE(dynamic_cast<OpeningRunner*>(runners[1]), nullptr);
    EXPECT_NE(dynamic_cast<SceneOneRunner*>(runners[2]), nullptr);
    EXPECT_NE(dynamic_cast<MissionTitleRunner*>(runners[3]), nullptr);
    EXPECT_NE(dynamic_cast<EndingRunner*>(runners[13]), nullptr);
    // The range ends before index 13 and so covers sections 4 to 12; a runner used for two of them
    // would leave fewer than nine in the set.
    std::set<SectionRunner*> distinct(runners.begin() + 4, runners.begin() + 13);
    EXPECT_EQ(distinct.size(), 9u) << "one runner per gameplay section";
    // The test gives the runners back itself, and does so before the scope at the top of the
    // function ends.
    for (SectionRunner* runner : runners) {
        if (runner)
            EngineFacade::Instance()->Destroy(runner);
    }
}

// Notes every load; every effect fails to load.
class NotingSound : public SoundInterface {
public:
    bool LoadSound(std::int32_t id, const char* file) override
    {
        sounds.emplace_back(id, file);
        // Reporting failure for each effect shows that a failed load does not stop the rest: all
        // ten effects and the seven tracks are still expected.
        return false;
    }
    void LoadMusic(std::int32_t id, const char* file, bool loop) override { music.push_back({id, file, loop}); }

    struct Track {
        std::int32_t id;
        std::string file;
        bool loop;
        bool operator==(const Track&) const = default;
    };
    // Both lists keep call order and are compared whole, so a swapped, repeated or left-out load
    // fails the test.
    std::vector<std::pair<std::int32_t, std::string>> sounds;
    std::vector<Track> music;
};

TEST_F(MissionLoadingTest, SoundsAndTracksLoadInIdOrderFromTheirFiles)
{
    NotingSound sound;
    mission.LoadSounds(&sound);
    // Only ids 0 to 2 load the file of their number.
    const std::vector<std::pair<std::int32_t, std::string>> effects = {
        {0, "resource\\sound\\0.wav"}, {1, "resource\\sound\\1.wav"}, {2, "resource\\sound\\2.wav"},
        {3, "resource\\sound\\4.wav"}, {4, "resource\\sound\\5.wav"}, {5, "resource\\sound\\6.wav"},
        {6, "resource\\sound\\7.wav"}, {7, "resource\\sound\\8.wav"}, {8, "resource\\sound\\9.wav"},
        {9, "resource\\sound\\3.wav"},
    };
    EXPECT_EQ(sound.sounds, effects);
    const std::vector<NotingSound::Track> tracks = {
        {0, "resource\\music\\0.mp3", false}, {1, "resource\\music\\1.mp3", false},
        {2, "resource\\music\\2.mp3", true},  {3, "resource\\music\\3.mp3", true},
        {4, "resource\\music\\4.mp3", false}, {5, "resource\\music\\5.mp3", true},
        {6, "resource\\music\\6.mp3", false},
    };
    EXPECT_EQ(sound.music, tracks);
}

}  // namespace
