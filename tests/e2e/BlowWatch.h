#pragma once

#include <array>
#include <map>

#include "render/ObjectMap.h"
#include "scene/SceneIds.h"

// Which blows took hit points, as the bot sees them from frame to frame: each of the player's
// that took an enemy's, and each of the enemies' that took the player's.
class BlowWatch {
public:
    enum Blow { Hand, Kick, JumpKick, Skill, Kinds };

    // The blow an attack action strikes with; Kinds for any other action.
    static Blow Of(ActionId action);

    // After every drawn frame of a gameplay section.
    void See(ObjectMap& objects);
    // A new section's cast: no frame before it counts.
    void Forget() { last.clear(); }

    int Landed(Blow blow) const { return landed[blow]; }
    int Taken(Blow blow) const { return taken[blow]; }
    // The player's blows started, whether or not they landed.
    int Struck(Blow blow) const { return struck[blow]; }

private:
    struct Seen {
        int hitPoints = 0;
        bool dead = false;
        ActionId action = Action::None;
        float x = 0, y = 0, z = 0;
    };
    // The blow of the nearest fighter of the other side (in `seen`) within reach of `victim`.
    Blow StrikerOf(const std::map<ObjectKey, Seen>& seen, const Seen& victim, bool victimIsPlayer) const;

    std::map<ObjectKey, Seen> last;
    std::map<ObjectKey, bool> isPlayer;
    std::array<int, Kinds> landed{};
    std::array<int, Kinds> taken{};
    std::array<int, Kinds> struck{};
};
