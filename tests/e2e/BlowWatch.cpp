/*
 * Infers who struck whom by comparing fighters' states in two successive frames, since a loss of
 * hit points does not itself name the striker. See takes a snapshot of the players and enemies,
 * counts attacks begun, and for each loss asks StrikerOf for the nearest attacker on the other
 * side. The snapshot then becomes the baseline for the next call, so a fighter's first appearance
 * only records it.
 */
#include "tests/e2e/BlowWatch.h"

#include <cmath>
#include <limits>

#include "scene/Actor.h"

namespace {

// Any blow that lands is struck from nearer than this.
constexpr float Reach = 120.0f;

}  // namespace

BlowWatch::Blow BlowWatch::Of(ActionId action)
{
    switch (action) {
    case Action::LeftHand:
    case Action::RightHand: return Hand;
    case Action::Kick: return Kick;
    case Action::JumpKick: return JumpKick;
    case Action::UniqueSkill: return Skill;
    default: return Kinds;
    }
}

void BlowWatch::See(ObjectMap& objects)
{
    std::map<ObjectKey, Seen> now;
    for (auto& [key, object] : objects) {
        auto* actor = dynamic_cast<Actor*>(object);
        if (!actor || (actor->GetKind() != Kind::Player && actor->GetKind() != Kind::Enemy))
            continue;
        now[key] = {actor->GetHitPoints(), actor->IsDead(), actor->GetBody().GetAction(), actor->GetPosition(0),
                    actor->GetPosition(1), actor->GetPosition(2)};
        // Entries outlive the fighter's presence in the map, so a striker found only in the last
        // frame still has a side.
        isPlayer[key] = actor->GetKind() == Kind::Player;
    }
    for (const auto& [key, seen] : now) {
        const auto before = last.find(key);
        // Counted on the change of action, so an attack lasting ten frames adds one.
        if (isPlayer[key] && before != last.end() && seen.action != before->second.action && Of(seen.action) != Kinds)
            ++struck[Of(seen.action)];
        // A death sets -1 hit points: no blow.
        if (before == last.end() || before->second.dead || seen.dead || seen.hitPoints >= before->second.hitPoints)
            continue;
        // A lower key strikes a higher one within the frame, a higher one a lower one a frame
        // later: the striker's action in either frame.
        Blow blow = StrikerOf(now, seen, isPlayer[key]);
        if (blow == Kinds)
            blow = StrikerOf(last, seen, isPlayer[key]);
        // Kinds is also the arrays' length, so an unattributed loss must not be used as an index.
        if (blow != Kinds)
            ++(isPlayer[key] ? taken : landed)[blow];
    }
    last = std::move(now);
}

BlowWatch::Blow BlowWatch::StrikerOf(const std::map<ObjectKey, Seen>& seen, const Seen& victim,
                                     bool victimIsPlayer) const
{
    Blow blow = Kinds;
    float nearest = std::numeric_limits<float>::max();
    for (const auto& [key, striker] : seen) {
        const auto side = isPlayer.find(key);
        if (side == isPlayer.end() || side->second == victimIsPlayer || Of(striker.action) == Kinds)
            continue;
        const float d = std::hypot(std::hypot(striker.x - victim.x, striker.y - victim.y), striker.z - victim.z);
        // With attackers at 50 and 90 the one at 50 is credited; at 120 or beyond none is.
        if (d < Reach && d < nearest) {
            nearest = d;
            blow = Of(striker.action);
        }
    }
    return blow;
}
