#pragma once

#include <map>

#include "render/ObjectMap.h"

// Tells from what a frame draws which of the mission's fourteen sections is running: the
// splash draws no scene, each cutscene and the title one object of its own, the gameplay
// sections the whole cast, a new gameplay section shows by a door or by fallen enemies
// standing again, and the ending by the monster or a frame without an overlay after the last
// fight.
class SectionTracker {
public:
    // Notes one drawn frame; answers the section it belongs to (-1 before anything is known).
    int See(const ObjectMap* objects, bool hasOverlay);
    int Section() const { return section; }

private:
    void Enter(int next);

    int section = -1;
    std::map<ObjectKey, bool> deadBefore;  // the enemies of the previous frame
    std::map<ObjectKey, bool> doorsBefore;
};
