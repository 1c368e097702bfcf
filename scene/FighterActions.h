#pragma once

class Entity;

// The actions both fighter controllers carry out. Each acts only when the fighter is free to
// (its action is -1, or it is jumping where stated) and answers whether it did.
namespace FighterActions {

// Walk forward, or climb up while on a ladder.
bool MoveForward(Entity& fighter);
// Walk back, or climb down while on a ladder or at its top.
bool MoveBack(Entity& fighter);
// Turn 30 degrees over 100 ms (speed > 0: left) unless a turn is running; never on a ladder.
bool Turn(Entity& fighter, float speed);
// A hand beat, alternating hands; while jumping, the air spin when `airSpin` (the player).
bool Punch(Entity& fighter, bool airSpin);
// A kick; a jump kick while jumping.
bool Kick(Entity& fighter);
// A jump, drifting forward or back when those flags are held.
bool Jump(Entity& fighter, bool forward, bool back);

}  // namespace FighterActions
