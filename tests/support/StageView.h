#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "render/ObjectMap.h"
#include "tools/resources/StageMap.h"

class CameraBody;
class SceneObject;

// How far a fighter's skinned vertices lie beyond the drawn walls' faces toward the fighters:
// of the faces the fighter's centre stands in front of and above the foot of, a vertex in a
// face's span and height,
// beyond its plane by up to `Depth`, counts by that much where the line from the centre to it
// crosses the plane within the face's span (an arm reaching round a kerb's end is not through
// the kerb).
class WallReach {
public:
    static constexpr float Depth = 150;
    // A face whose top meets the floor of a level above: the soles of a fighter standing there
    // rest on its top edge, up to this far into the floor (landing, lying), hidden by the floor.
    static constexpr float FloorSkin = 1;
    // A fighter's centre above the floor it stands or lies on: a face whose top is that floor
    // stands below it, and what sinks into the floor beyond it is hidden by the floor.
    static constexpr float CentreHeight = 60;

    WallReach();  // the stage's drawn walls
    explicit WallReach(std::vector<DrawnWallFace> faces);
    // The deepest of the object's own (skinned, world) vertices; 0 when none is beyond a face.
    // `at`, when given, receives that vertex's place.
    float Deepest(SceneObject& object, float* at = nullptr) const;
    // How far `point` lies beyond the faces for a body centred at `centre`; 0 when it is not.
    float Beyond(const float centre[3], const float point[3]) const;

private:
    static float BeyondFace(const DrawnWallFace& face, const float centre[3], const float point[3]);
    // Whether a point within the box from `low` to `high` may lie in the face's span and depth.
    static bool Reaches(const DrawnWallFace& face, const float low[3], const float high[3]);

    std::vector<DrawnWallFace> walls;
};

// The share of the player's pixels that the stage leaves in view, in the frame the renderer
// draws (its projection and viewport, the viewer's camera): the stage is drawn into the depth
// buffer, then the player with an occlusion query, against the player drawn alone. Needs the
// GL context current; writes no colour and leaves the depth buffer cleared.
class PlayerVisibility {
public:
    PlayerVisibility();
    ~PlayerVisibility();
    PlayerVisibility(const PlayerVisibility&) = delete;
    PlayerVisibility& operator=(const PlayerVisibility&) = delete;

    // 0..1; -1 when the player draws no pixel at all (off screen).
    float Measure(const SceneObject& stage, const SceneObject& player, CameraBody& viewer);

private:
    unsigned query = 0;
};

// Per-section figures over the frames a run hands it: the player's visibility once the follow
// camera has settled (come within 30 of its place 300 up, 300 along +z and 300 along -x from
// the player) and the fighters' deepest vertex beyond a drawn wall.
class StageView {
public:
    struct Figures {
        int frames = 0;
        int settledAt = -1;     // the frame the camera first settled in
        int measured = 0;       // settled frames with the player on screen
        int offScreen = 0;      // frames with the player shown but out of the picture
        int wellSeen = 0;       // frames with at least 80% of the player in view
        int longestHiddenMs = 0;  // the longest run of frames with none of it in view
        float deepestVertex = 0;
        float deepestAt[3] = {0, 0, 0};    // that vertex
        float deepestBody[3] = {0, 0, 0};  // and its fighter's centre
    };

    // One frame of `section` lasting `ms`: the stage is key 2, the player key 3, fighters 3-9.
    // With `measureView` false only the walls are measured (no GL needed); with it, the GL
    // context must be current.
    void Frame(int section, const ObjectMap& objects, CameraBody* viewer, int ms, bool measureView = true);
    const Figures& Of(int section) { return figures[section]; }

    // The ending's frames: the close-up's (the eye 50 up and 100 along +z from the monster, key
    // 9) with the monster's top inside the picture or not, and the pan's (the eye level with
    // the player and 500 along +z from it) with the eye inside a drawn wall. GL current.
    struct Ending {
        int closeUpFrames = 0, topOutside = 0;
        float highestTop = 0;  // the highest the monster's top stood in the picture, 1 its top edge
        int panFrames = 0, eyeInWall = 0;
    };
    void EndingFrame(const ObjectMap& objects, CameraBody* viewer);
    const Ending& EndingFigures() const { return ending; }
    // One line a section: frames, share well seen, longest hidden run, deepest vertex.
    void Print() const;

private:
    WallReach reach;
    PlayerVisibility* visibility = nullptr;
    std::map<int, Figures> figures;
    std::map<int, int> hiddenMs;
    std::map<int, bool> settled;
    Ending ending;
    std::vector<DrawnWallFace> walls = StageDrawnWalls();

public:
    StageView() = default;
    ~StageView();
    StageView(const StageView&) = delete;
    StageView& operator=(const StageView&) = delete;
};
