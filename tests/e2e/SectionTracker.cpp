/*
 * Works out the running section from the keys and kinds of the objects a frame draws, set against
 * the enemies and doors remembered from the frame before. See therefore has to get the drawn
 * frames one by one and in order. Enter moves the section number and throws if it would go back.
 */
#include "tests/e2e/SectionTracker.h"

#include <stdexcept>
#include <string>

#include "scene/SceneIds.h"
#include "scene/SceneObject.h"

namespace {

constexpr ObjectKey PlayerKey = 3;
constexpr ObjectKey MonsterKey = 9;
constexpr int FirstPlay = 4, LastPlay = 12, Ending = 13;

bool Has(const ObjectMap* objects, ObjectKey key)
{
    return objects && objects->count(key) != 0;
}

}  // namespace

int SectionTracker::See(const ObjectMap* objects, bool hasOverlay)
{
    if (!objects) {
        if (section < 0)
            Enter(0);
    } else if (!Has(objects, PlayerKey)) {
        // A cutscene or the title: only its own object is drawn.
        if (objects->size() == 1)
            Enter(1 + objects->begin()->first);
    } else if (section < FirstPlay) {
        Enter(FirstPlay);
    } else if (section <= LastPlay) {
        bool stoodUp = false, newDoor = false;
        std::map<ObjectKey, bool> dead, doors;
        for (const auto& [key, object] : *objects) {
            if (object->GetKind() == Kind::Enemy) {
                dead[key] = object->IsDead();
                auto before = deadBefore.find(key);
                // Only an enemy that was dead under the same key one frame earlier counts as
                // standing again.
                stoodUp = stoodUp || (before != deadBefore.end() && before->second && !object->IsDead());
            } else if (object->GetKind() == Kind::Door) {
                doors[key] = true;
                newDoor = newDoor || !doorsBefore.count(key);
            }
        }
        if (Has(objects, MonsterKey) || (section == LastPlay && !hasOverlay))
            Enter(Ending);
        else if (stoodUp || newDoor)
            Enter(section + 1);
        // Replaced after the comparison, so a door that stays in view counts as new in one frame
        // only.
        deadBefore = dead;
        doorsBefore = doors;
    }
    return section;
}

void SectionTracker::Enter(int next)
{
    // An equal number passes, because a cutscene enters its own section again with each frame it
    // draws.
    if (next < section)
        throw std::logic_error("section " + std::to_string(next) + " drawn after section " + std::to_string(section));
    section = next;
}
