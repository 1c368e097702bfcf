/*
 * Holds the mission's data as constant tables: files to load, collision pieces, runners with their
 * clear conditions, key bindings and fighter positions. Each accessor returns a reference to a
 * function-local static, so a table is built at its first call and callers can walk it without
 * copying. Some tables depend on the order of others: the sub-cell lists index the stage pieces by
 * position, and a placement's section number is a row number in the runner table. Moving rows in
 * one means updating the other.
 */
#include "game/MissionTables.h"

#include "platform/Keyboard.h"
#include "scene/ControlIds.h"

// The keys are map keys, not positions, so the gaps at 1 and 5 do no harm. The two door models are
// not listed here; their file names are separate constants.
const std::vector<ModelFile>& MissionModels()
{
    static const std::vector<ModelFile> rows = {
        {ModelKeys::Player, "resource\\model\\Corvane.mdl"}, {ModelKeys::Enemy, "resource\\model\\Tessick.mdl"},
        {ModelKeys::Monster, "resource\\model\\Ulgrim.mdl"}, {ModelKeys::Map, "resource\\model\\Map1.mdl"},
        {ModelKeys::Opening, "resource\\model\\Opening.mdl"}, {ModelKeys::SceneOne, "resource\\model\\Scene1.mdl"},
    };
    return rows;
}

const std::vector<SoundFile>& MissionSounds()
{
    // Ids 3 to 8 load the files 4 to 9, and id 9 loads file 3.
    static const std::vector<SoundFile> rows = {
        {0, "resource\\sound\\0.wav"}, {1, "resource\\sound\\1.wav"}, {2, "resource\\sound\\2.wav"},
        {3, "resource\\sound\\4.wav"}, {4, "resource\\sound\\5.wav"}, {5, "resource\\sound\\6.wav"},
        {6, "resource\\sound\\7.wav"}, {7, "resource\\sound\\8.wav"}, {8, "resource\\sound\\9.wav"},
        {9, "resource\\sound\\3.wav"},
    };
    return rows;
}

// The last field asks for looping: tracks 2, 3 and 5 repeat, while the mission title (4) and the
// ending (6) do not.
const std::vector<MusicFile>& MissionMusic()
{
    static const std::vector<MusicFile> rows = {
        {0, "resource\\music\\0.mp3", false}, {1, "resource\\music\\1.mp3", false},
        {2, "resource\\music\\2.mp3", true},  {3, "resource\\music\\3.mp3", true},
        {4, "resource\\music\\4.mp3", false}, {5, "resource\\music\\5.mp3", true},
        {6, "resource\\music\\6.mp3", false},
    };
    return rows;
}

namespace {

// LoadStage passes these modes on as plain integers, so they must agree with the values the
// collider loaders expect.
constexpr std::int32_t Solid = 0;
constexpr std::int32_t Area = 1;

// The four zeros fill the ladder-only fields, which LoadStage does not read for a mesh.
StagePiece Mesh(const char* file, std::int32_t mode, std::int32_t subCell)
{
    return {file, false, mode, subCell, 0, 0, 0, 0};
}

// Both ends lie in the one stage cell and only the sub-cells differ. Ladder(file, 0, 1, 0) is
// loaded for sub-cell 0, with sub-cell 1 above and sub-cell 0 below.
StagePiece Ladder(const char* file, std::int32_t subCell, std::int32_t above, std::int32_t below)
{
    return {file, true, Solid, subCell, StageCell, above, StageCell, below};
}

}  // namespace

// The number beside each row is the position StageSubCellLists() uses. A new piece is best added
// at the end; one put in the middle shifts every later position, and the lists must then be
// renumbered.
const std::vector<StagePiece>& StagePieces()
{
    static const std::vector<StagePiece> rows = {
        Ladder("resource\\sp\\map0\\sp00_l.mdl", 0, 1, 0),     // 0
        Mesh("resource\\sp\\map0\\sp00_a1.mdl", Area, 0),      // 1
        Mesh("resource\\sp\\map0\\sp00_a2.mdl", Area, 0),      // 2
        Mesh("resource\\sp\\map0\\sp00_s.mdl", Solid, 0),      // 3
        Mesh("resource\\sp\\map0\\sp01_a1.mdl", Area, 1),      // 4
        Mesh("resource\\sp\\map0\\sp01_a2.mdl", Area, 1),      // 5
        Mesh("resource\\sp\\map0\\sp01_a3.mdl", Area, 1),      // 6
        Mesh("resource\\sp\\map0\\sp01_a4.mdl", Area, 1),      // 7
        Mesh("resource\\sp\\map0\\sp01_s.mdl", Solid, 1),      // 8
        Ladder("resource\\sp\\map0\\sp02_l.mdl", 2, 3, 2),     // 9
        Mesh("resource\\sp\\map0\\sp02_a1.mdl", Area, 2),      // 10
        Mesh("resource\\sp\\map0\\sp02_a2.mdl", Area, 2),      // 11
        Mesh("resource\\sp\\map0\\sp02_s.mdl", Solid, 2),      // 12
        Ladder("resource\\sp\\map0\\sp03_l.mdl", 3, 4, 3),     // 13
        Mesh("resource\\sp\\map0\\sp03_a1.mdl", Area, 3),      // 14
        Mesh("resource\\sp\\map0\\sp03_s.mdl", Solid, 3),      // 15
        Mesh("resource\\sp\\map0\\sp04_a1.mdl", Area, 4),      // 16
        Mesh("resource\\sp\\map0\\sp04_a2.mdl", Area, 4),      // 17
        Mesh("resource\\sp\\map0\\sp04_s.mdl", Solid, 4),      // 18
        Mesh("resource\\sp\\map0\\sp05_a1.mdl", Area, 5),      // 19
        Mesh("resource\\sp\\map0\\sp05_a2.mdl", Area, 5),      // 20
        Mesh("resource\\sp\\map0\\sp05_a3.mdl", Area, 5),      // 21
        Mesh("resource\\sp\\map0\\sp05_s.mdl", Solid, 5),      // 22
    };
    return rows;
}

// For example, list 1 holds ladder 0, its own pieces 4 and 8, and the area pieces 1 and 2 of
// sub-cell 0, 10 of sub-cell 2 and 19 of sub-cell 5. Each solid mesh is listed only under its own
// sub-cell. Values must stay within 0 to 22, since LoadStage indexes its pieces with them
// directly.
const std::vector<std::vector<std::int32_t>>& StageSubCellLists()
{
    // Area pieces filed under a neighbouring sub-cell are the passages into it; each ladder
    // stands in both sub-cells it joins.
    static const std::vector<std::vector<std::int32_t>> lists = {
        {0, 1, 2, 3},
        {0, 4, 1, 2, 10, 19, 8},
        {9, 10, 4, 1, 12},
        {9, 13, 14, 5, 6, 7, 11, 20, 15},
        {13, 16, 17, 6, 7, 11, 14, 19, 21, 18},
        {19, 20, 21, 22},
    };
    return lists;
}

namespace {

// Leaves all three flags off; the condition values are placeholders, as MakeRunner reads them only
// for gameplay rows.
RunnerRow Scripted(RunnerKind kind)
{
    return {kind, false, false, false, 0, 0, 0.0f};
}

// Clear kind 0, which sets both an area and an x: PastPoint(0, 1500.0f) makes MakeRunner call all
// three setters, with 0, 0 and 1500.
RunnerRow PastPoint(std::int32_t area, float x)
{
    return {RunnerKind::Play, true, true, true, 0, area, x};
}

// Clear kind 1 sets an area but no x. With setsX off, the 0.0f is never passed on and the runner
// keeps the x it was created with.
RunnerRow ReachArea(std::int32_t area)
{
    return {RunnerKind::Play, true, true, false, 1, area, 0.0f};
}

// Clear kind 2 passes on nothing but the kind.
RunnerRow DoorFinished()
{
    return {RunnerKind::Play, true, false, false, 2, 0, 0.0f};
}

}  // namespace

// The row number is the section number, so the count must match SectionCount. Sections 0 to 3 are
// scripted, 4 to 12 are gameplay and 13 is the ending.
const std::vector<RunnerRow>& SectionRunners()
{
    static const std::vector<RunnerRow> rows = {
        Scripted(RunnerKind::Splash),
        Scripted(RunnerKind::Opening),
        Scripted(RunnerKind::SceneOne),
        Scripted(RunnerKind::MissionTitle),
        PastPoint(0, 1500.0f),
        PastPoint(0, 2000.0f),
        ReachArea(1),
        DoorFinished(),
        PastPoint(2, 2680.0f),
        DoorFinished(),
        ReachArea(3),
        ReachArea(4),
        PastPoint(4, 2800.0f),
        Scripted(RunnerKind::Ending),
    };
    return rows;
}

// LoadModels gives these to the viewer's free-move controller, where slots are plain numbers from
// 0 to 5.
const std::vector<KeyBinding>& FreeMoveKeys()
{
    namespace key = platform::key;
    static const std::vector<KeyBinding> rows = {
        {0, key::Up}, {1, key::Down}, {2, key::Left}, {3, key::Right}, {4, key::K}, {5, key::L},
    };
    return rows;
}

// The slots here are Flag values; Skip, the flag the title runner tests, is bound to Enter.
const std::vector<KeyBinding>& PlayerKeys()
{
    namespace key = platform::key;
    static const std::vector<KeyBinding> rows = {
        {Flag::Forward, key::W}, {Flag::Back, key::S},   {Flag::TurnLeft, key::A},
        {Flag::TurnRight, key::D}, {Flag::Punch, key::U}, {Flag::Kick, key::I},
        {Flag::Skip, key::Enter},  {Flag::Quit, key::Escape}, {Flag::Pause, key::P},
    };
    return rows;
}

namespace {

// Unit directions along the level's axes, with y at 0 so that a placed fighter faces level.
constexpr float PlusX[3] = {1, 0, 0};
constexpr float MinusX[3] = {-1, 0, 0};
constexpr float PlusZ[3] = {0, 0, 1};
constexpr float MinusZ[3] = {0, 0, -1};

// forward must point to three floats; they are copied into the row.
Placement Place(std::int32_t section, ObjectKey key, float x, float y, float z, const float* forward,
                std::int32_t area, bool respawned)
{
    return {section, key, {x, y, z}, {forward[0], forward[1], forward[2]}, area, respawned};
}

}  // namespace

// Key 3 is the player and 4 to 6 are enemies. The first row puts the player at (80, 60, 200) in
// area 0, facing along +x and revived. Section 4 is the only one that revives him; later rows just
// move him, while every enemy row revives. Sections 7 and 9, which clear on a door, have no rows,
// so this table moves nobody there.
const std::vector<Placement>& Placements()
{
    static const std::vector<Placement> rows = {
        Place(4, 3, 80, 60, 200, PlusX, 0, true),
        Place(4, 4, 1500, 60, 200, MinusX, 0, true),
        Place(4, 5, 1800, 60, 100, MinusX, 0, true),
        Place(4, 6, 1600, 60, 100, MinusX, 0, true),
        Place(5, 3, 1500, 60, 200, PlusX, 0, false),
        Place(5, 4, 2300, 60, 200, MinusX, 0, true),
        Place(5, 5, 2500, 60, 100, MinusX, 0, true),
        Place(6, 3, 2300, 60, 200, PlusX, 0, false),
        Place(6, 4, 2800, 60, 200, MinusX, 0, true),
        Place(6, 5, 2270, 560, -50, MinusZ, 1, true),
        Place(6, 6, 2270, 560, -120, MinusZ, 1, true),
        Place(8, 3, 2200, 560, -200, PlusX, 1, false),
        Place(8, 4, 2800, 610, -200, MinusX, 2, true),
        Place(8, 5, 2200, 560, -290, PlusZ, 1, true),
        Place(8, 6, 2250, 560, -290, PlusZ, 1, true),
        Place(10, 3, 2500, 610, -200, PlusX, 2, false),
        Place(10, 4, 2975, 1110, -275, MinusZ, 3, true),
        Place(10, 5, 2775, 610, -290, PlusZ, 2, true),
        Place(10, 6, 2825, 610, -290, PlusZ, 2, true),
        Place(11, 3, 2500, 1110, -275, MinusX, 3, false),
        Place(11, 4, 2700, 1110, -275, PlusX, 3, true),
        Place(11, 5, 2600, 1110, -275, PlusX, 3, true),
        Place(12, 3, 2350, 1360, -400, PlusX, 4, false),
        Place(12, 4, 2800, 1360, -400, MinusX, 4, true),
        Place(12, 5, 2850, 1360, -400, MinusX, 4, true),
        Place(12, 6, 2950, 1110, -275, MinusX, 3, true),
    };
    return rows;
}
