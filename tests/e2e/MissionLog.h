#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

#include "render/ObjectMap.h"
#include "scene/SceneIds.h"

class CameraBody;
class OverlayList;

// What one drawn frame of the mission showed, as the checks of the run read it afterwards.
struct FrameRecord {
    struct Figure {
        ObjectKey key = 0;
        EntityKind kind = Kind::None;
        std::array<float, 3> position{};
        std::array<float, 3> forward{};
        int hitPoints = 0;
        int lives = 0;
        int area = 0;
        ActionId action = Action::None;
        int step = 0;  // the step of the action it is in
        bool dead = false;
        float top = 0.0f;  // fighters: the highest skinned vertex above the position
    };

    int index = 0;    // over the whole run, from 0
    int section = -1;
    int frame = 0;    // within the section, from 1
    bool scene = false;  // a scene was drawn (a viewer and objects)
    std::array<float, 3> eye{};
    std::array<float, 3> view{};  // the camera's view direction, unit length
    std::array<float, 3> up{};
    float fovy = 0.0f;
    float aspect = 1.0f;
    std::vector<Figure> figures;  // every entity of the frame but the map, by key
    std::vector<std::string> texts;
    std::set<int> keys;  // the keys the bot held for this frame's poll
    bool playerProjected = false;  // the player's place in the window was measured
    bool playerInWindow = false;   // ... and lies inside it

    const Figure* Find(ObjectKey key) const;
    const Figure* Player() const;
};

// The frames of a run in order.
class MissionLog {
public:
    void Record(int section, int frameInSection, CameraBody* viewer, ObjectMap* objects, OverlayList* overlay,
                const std::set<int>& keys);
    // A frame made by hand, for fixtures; numbered as the next one.
    void Add(FrameRecord frame)
    {
        frame.index = Count();
        frames.push_back(std::move(frame));
    }
    const std::vector<FrameRecord>& Frames() const { return frames; }
    FrameRecord& Last() { return frames.back(); }
    int Count() const { return static_cast<int>(frames.size()); }
    // The frames of one section, in order.
    std::vector<const FrameRecord*> Section(int section) const;

private:
    std::vector<FrameRecord> frames;
};
