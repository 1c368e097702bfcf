#pragma once

#include <set>

class Actor;

// What the bot does with the player's fighter, each move answered as the game keys to hold
// for the next frame. Turns come in the fighter's own steps of 30 degrees; a walk carries the
// fighter about 30 units on after its key is let go.
namespace BotMoves {

using Keys = std::set<int>;

struct Spot {
    float x, z;
};

// A ladder's climb face, which faces +z, and the end of it a body can walk round when it stands
// behind the face.
struct ClimbFace {
    float x0, x1;      // the face's width
    float z;           // its plane; climbers stand on its +z side
    bool openWest;     // the way round from behind is past x0 (otherwise past x1)
};

// The next leg of the way to a climb face from (x, z): along one axis to `to`, or, lined up in
// front of it, the walk in.
struct LadderLeg {
    enum Kind { AlongX, AlongZ, WalkIn } kind;
    Spot to;
};
LadderLeg NextLegToClimbFace(const ClimbFace& face, float x, float z);

bool IsFree(Actor& fighter);
bool IsClimbing(Actor& fighter);
float DistanceTo(Actor& fighter, Spot spot);
// Degrees from the fighter's forward axis to the direction, positive to its left.
float TurnTo(Actor& fighter, float dx, float dz);

// Turns until the direction lies within `tolerance` degrees ahead.
Keys Face(Actor& fighter, float dx, float dz, float tolerance);
// Turns towards the spot and walks there; nothing once within `within` of it.
Keys WalkTo(Actor& fighter, Spot spot, float within);
// Along x first, then along z, so that the fighter ends on the spot's lines: ladders and
// steps want a straight approach.
Keys WalkSquarelyTo(Actor& fighter, Spot spot, float within);
// Finds its way to a ladder's climb face from wherever the fighter stands (round the face's
// open end from behind it), walks into it from in front (+z) and climbs while it is on it.
Keys ClimbLadder(Actor& fighter, const ClimbFace& face);
// Takes a run at a step up along +x from the spot and jumps it.
Keys JumpStepEast(Actor& fighter, Spot runUp, float jumpFromX);
// What the fight still wants, and what it is in the middle of.
struct FightPlan {
    // Blows of the player's that have not yet taken an enemy's hit points.
    bool wantHand = true, wantKick = true, wantJumpKick = true;
    // No enemy's jump kick has hurt the player yet: it stands still for one.
    bool wantJumpKicked = true;
    // The player stands and takes what the enemy brings: for a while, or while the enemy, alone
    // near it, may still jump-kick it.
    bool takeBlows = false;
    bool awaitJumpKick = false;
    // No other enemy is near: the missing blows are pursued one at a time.
    bool alone = false;
    // An enemy near is in the air.
    bool enemyFlies = false;
    bool jumpKicking = false;  // the jump under way is for a jump kick
    float lastX = 0, lastZ = 0;  // where the fighter stood at its last free frame
    int waitFrames = 0;        // frames left to stand and wait for the enemies' blows
    int jumpKickWaitFrames = 0;  // frames left to stand and wait for a lone enemy's jump kick
    int kickPractice = 0;      // frames in which the player waited with its back to an enemy
};

// Closes in on an enemy and strikes at it: mostly a jump with the spin in the air, which needs
// no facing; a kick whenever an enemy stands behind within reach; until each has landed once, a
// hand beat, a kick behind (its back turned to the enemy) and a jump kick.
Keys Fight(Actor& fighter, Actor& enemy, FightPlan& plan);

}  // namespace BotMoves
