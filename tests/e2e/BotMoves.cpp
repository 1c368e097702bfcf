#include "tests/e2e/BotMoves.h"

#include <cmath>

#include "platform/Keyboard.h"
#include "scene/Actor.h"
#include "scene/SceneIds.h"

namespace BotMoves {

namespace {

constexpr float Pi = 3.14159265358979f;
// How far a walk slides on once its key is let go (0.3 units a millisecond for 100 ms).
constexpr float Slide = 30.0f;
// The closest a fighter turned off the axes by a blow can come to an axis in its 30-degree
// turns.
constexpr float SquareTolerance = 16.0f;

const Keys Forward = {platform::key::W};
const Keys Jump = {platform::key::U, platform::key::I};
const Keys Spin = {platform::key::U};

float Dx(Actor& a, Spot s)
{
    return s.x - a.GetPosition(0);
}

float Dz(Actor& a, Spot s)
{
    return s.z - a.GetPosition(2);
}

// Walks on while the spot is further than the slide; nearer, one step at a time once the
// last one has stopped.
Keys Advance(Actor& fighter, float remaining, float within)
{
    if (remaining <= within)
        return {};
    if (remaining > within + Slide || fighter.GetMoveMotion()->GetMode() == -1)
        return Forward;
    return {};
}

}  // namespace

bool IsFree(Actor& fighter)
{
    return fighter.GetBody().GetAction() == Action::None;
}

bool IsClimbing(Actor& fighter)
{
    return ::IsClimbing(fighter.GetBody());
}

float DistanceTo(Actor& fighter, Spot spot)
{
    return std::hypot(Dx(fighter, spot), Dz(fighter, spot));
}

float TurnTo(Actor& fighter, float dx, float dz)
{
    Actor& f = fighter;
    const float fx = f.GetForward(0), fz = f.GetForward(2);
    // y of forward x direction: positive when the direction lies to the left.
    const float cross = fz * dx - fx * dz;
    const float dot = fx * dx + fz * dz;
    return std::atan2(cross, dot) * 180.0f / Pi;
}

Keys Face(Actor& fighter, float dx, float dz, float tolerance)
{
    const float angle = TurnTo(fighter, dx, dz);
    if (std::fabs(angle) <= tolerance)
        return {};
    return {angle > 0.0f ? platform::key::A : platform::key::D};
}

Keys WalkTo(Actor& fighter, Spot spot, float within)
{
    const float distance = DistanceTo(fighter, spot);
    if (distance <= within)
        return {};
    Keys turn = Face(fighter, Dx(fighter, spot), Dz(fighter, spot), 20.0f);
    if (!turn.empty())
        return turn;
    return Advance(fighter, distance, within);
}

Keys WalkSquarelyTo(Actor& fighter, Spot spot, float within)
{
    const float dx = Dx(fighter, spot), dz = Dz(fighter, spot);
    if (std::fabs(dx) > within) {
        Keys turn = Face(fighter, dx, 0.0f, SquareTolerance);
        if (!turn.empty())
            return turn;
        return Advance(fighter, std::fabs(dx), within);
    }
    if (std::fabs(dz) > within) {
        Keys turn = Face(fighter, 0.0f, dz, SquareTolerance);
        if (!turn.empty())
            return turn;
        return Advance(fighter, std::fabs(dz), within);
    }
    return {};
}

LadderLeg NextLegToClimbFace(const ClimbFace& face, float x, float z)
{
    // A body's centre keeps its radius (20) from the face's ends when it passes them; the way
    // round goes a little wider, and the walk in starts a ladder's depth in front of the face.
    constexpr float Clear = 25.0f, RoundOut = 50.0f, FrontDepth = 60.0f, Behind = 10.0f, LinedUp = 20.0f;
    const float centre = 0.5f * (face.x0 + face.x1);
    if (z < face.z + Behind) {
        if (x > face.x0 - Clear && x < face.x1 + Clear)
            return {LadderLeg::AlongX, {face.openWest ? face.x0 - RoundOut : face.x1 + RoundOut, z}};
        return {LadderLeg::AlongZ, {x, face.z + FrontDepth}};
    }
    // Anywhere in front of the ladder and on its line will do.
    if (std::fabs(x - centre) > LinedUp)
        return {LadderLeg::AlongX, {centre, face.z + FrontDepth}};
    return {LadderLeg::WalkIn, {centre, face.z}};
}

Keys ClimbLadder(Actor& fighter, const ClimbFace& face)
{
    if (IsClimbing(fighter))
        return Forward;
    const LadderLeg leg = NextLegToClimbFace(face, fighter.GetPosition(0), fighter.GetPosition(2));
    if (leg.kind == LadderLeg::WalkIn) {
        Keys turn = Face(fighter, 0.0f, -1.0f, SquareTolerance);
        return turn.empty() ? Forward : turn;
    }
    // Along x first: on the leg along z the spot's x is the fighter's own.
    return WalkSquarelyTo(fighter, leg.to, 10.0f);
}

Keys JumpStepEast(Actor& fighter, Spot runUp, float jumpFromX)
{
    Actor& f = fighter;
    if (f.GetBody().GetAction() == Action::Jump)
        return Forward;
    if (f.GetPosition(0) < runUp.x - 20.0f)
        return WalkSquarelyTo(fighter, runUp, 16.0f);
    // Off the run-up's line, only across it: walking back to the spot as well, a fighter whose
    // run drifted it off the line would go back and forth for ever.
    if (std::fabs(Dz(fighter, runUp)) > 40.0f)
        return WalkSquarelyTo(fighter, {f.GetPosition(0), runUp.z}, 16.0f);
    Keys turn = Face(fighter, 1.0f, 0.0f, SquareTolerance);
    if (!turn.empty())
        return turn;
    if (f.GetPosition(0) < jumpFromX)
        return Forward;
    Keys keys = Jump;
    keys.insert(platform::key::W);
    return keys;
}

Keys Fight(Actor& fighter, Actor& enemy, FightPlan& plan)
{
    // The kick strikes behind (150-180 degrees) to 60, the hand beat ahead to 50, the jump kick
    // ahead to 60; the spin all round to 90 (from the fighter's centre, in the air). Enemies
    // strike from 50. A hand beat strikes 60 ms after it starts: started at 60 from an enemy
    // walking in, it lands before the blow the enemy starts at 50.
    constexpr float KickReach = 56.0f, KickAngle = 153.0f, HandStart = 60.0f, HandClose = 42.0f, Near = 85.0f;
    constexpr float JumpKickFrom = 50.0f, WalkSlide = 30.0f, DodgeFrom = 75.0f;
    // Frames of each round of waiting with the back turned, and of a round's length.
    constexpr int PracticeFrames = 300, PracticeRound = 500;
    const ActionId action = fighter.GetBody().GetAction();
    if (action == Action::Jump)
        return plan.jumpKicking ? Keys{platform::key::I} : Spin;
    if (!IsFree(fighter))
        return {};
    plan.jumpKicking = false;
    const float x = fighter.GetPosition(0), z = fighter.GetPosition(2);
    const bool moving = std::hypot(x - plan.lastX, z - plan.lastZ) > 0.1f;
    plan.lastX = x;
    plan.lastZ = z;
    const float dx = enemy.GetPosition(0) - fighter.GetPosition(0);
    const float dz = enemy.GetPosition(2) - fighter.GetPosition(2);
    const float distance = std::hypot(dx, dz);
    const float angle = TurnTo(fighter, dx, dz);
    // An enemy without hit points stands still until a blow knocks it down: nothing waits for it.
    const bool helpless = enemy.GetHitPoints() <= 0;
    // A blow on a fighter knocked down or getting up is lost.
    const ActionId enemyAction = enemy.GetBody().GetAction();
    const bool downed = enemyAction >= Action::KnockedDown && enemyAction <= Action::GetUp;
    const bool mayWait = !helpless && plan.waitFrames > 0;
    // Only an enemy alone near its target carries its jump kick through (the plan the enemies
    // share passes its kick in the air to whichever decides next): it is let be until it has,
    // on a budget of its own. It takes its run-up from within 2.5 jump kick reaches.
    if (!helpless && plan.awaitJumpKick && plan.jumpKickWaitFrames > 0 && distance < 220.0f) {
        --plan.jumpKickWaitFrames;
        // The plan's hand beats and kicks go by (they strike 60 ms in, from 50): it steps back
        // from them, so that what it waits for costs no hit points before it comes.
        const ActionId blow = enemy.GetBody().GetAction();
        const bool struck = blow == Action::LeftHand || blow == Action::RightHand || blow == Action::Kick;
        return struck && distance < DodgeFrom ? Keys{platform::key::S} : Keys{};
    }
    if (mayWait && plan.takeBlows && distance < 220.0f) {
        --plan.waitFrames;
        return {};
    }
    if (distance <= KickReach && std::fabs(angle) >= KickAngle)
        return {platform::key::I};
    // Out of the enemies' reach it waits for them to come: with its back to the enemy, to kick
    // it as it comes; where a jump comes down, for a jump kick (one at a jump kick's distance
    // takes its run-up and jumps); facing one, for a hand beat or a jump kick as it comes.
    const bool comes = distance > Near && distance < 220.0f;
    if (mayWait && comes && plan.wantKick && plan.kickPractice++ % PracticeRound < PracticeFrames) {
        --plan.waitFrames;
        return Face(fighter, -dx, -dz, 12.0f);
    }
    if (mayWait && plan.wantJumpKicked && plan.enemyFlies)
        return {};
    if (mayWait && comes && (plan.wantJumpKicked || plan.wantJumpKick || plan.wantHand)) {
        --plan.waitFrames;
        return Face(fighter, dx, dz, 10.0f);
    }
    if (distance <= Near) {
        // With its back to an enemy coming in, the fighter lets it come within the kick's reach.
        if (plan.wantKick && !helpless && std::fabs(angle) >= KickAngle)
            return {};
        // One missing blow at a time, the hand beat first: an enemy that stands off is walked
        // up to, one that walks in is struck as it comes.
        if (plan.alone && plan.wantHand && !helpless) {
            Keys turn = Face(fighter, dx, dz, 15.0f);
            if (!turn.empty())
                return turn;
            const bool coming = enemy.GetBody().GetAction() == Action::Walk;
            if (distance > (coming ? HandStart : HandClose))
                return Forward;
            return downed ? Keys{} : Keys{platform::key::U};
        }
        // The jump kick strikes from 50 ms after the kick in the air on, and its reach is
        // measured from the body's centre: the rise takes it out of reach, the way down brings it
        // back. Jumped from standing (a walk's slide would carry it over the enemy) at a little
        // under its reach, facing the enemy, it strikes on the way down.
        if (plan.alone && plan.wantJumpKick && !helpless) {
            Keys turn = Face(fighter, dx, dz, 12.0f);
            if (!turn.empty())
                return turn;
            if (distance > JumpKickFrom + WalkSlide)
                return Forward;
            if (downed || moving || distance > JumpKickFrom)
                return {};
            plan.jumpKicking = true;
            return Jump;
        }
        // Among several, as a blow comes its way: a jump kick on one that walks in under it, a
        // hand beat on one within reach.
        if (plan.wantJumpKick && std::fabs(angle) <= 12.0f && (!plan.wantHand || distance > 60.0f)) {
            plan.jumpKicking = true;
            return Jump;
        }
        if (plan.wantHand && std::fabs(angle) <= 15.0f)
            return distance <= HandStart ? Keys{platform::key::U} : Forward;
        // Beyond the enemies' reach there is time to turn for the hand beat.
        if (plan.wantHand && !helpless && distance > HandStart)
            return Face(fighter, dx, dz, 15.0f);
        return Jump;  // with the spin, which needs no facing
    }
    Keys turn = Face(fighter, dx, dz, 20.0f);
    return turn.empty() ? Forward : turn;
}

}  // namespace BotMoves
