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
// Closes in on an enemy and strikes at it: a hand beat or a kick now and then, and mostly a jump
// with the spin in the air; `blows` counts the strikes so far.
Keys Fight(Actor& fighter, Actor& enemy, int& blows);

}  // namespace BotMoves
