/*
 * Builds the constant tables of action states and sound cues for the player, the enemies, the
 * monster, the door, the opening and scene one. Each accessor fills a function-local static on its
 * first call and returns a const reference to it, so later calls share the same rows. Player and
 * enemy states come from one builder, so an edit to a common pose reaches both. Steps keep bare
 * pointers to their animation names, which string literals keep valid for the whole run.
 */
#include "game/ActionTables.h"

namespace {

// A one-shot state whose steps each show one key frame of a polygon-variant object.
StateRow VariantShots(ActionId id, const char* name, std::vector<std::int32_t> keyFrames, std::int32_t holdMs)
{
    // Reach is 0 in these steps, so a step's time is its hold alone: four frames at 80 ms make 320
    // ms.
    StateRow row{id, false, {}};
    for (std::int32_t frame : keyFrames)
        row.steps.push_back({name, frame, 0, holdMs});
    return row;
}

std::vector<StateRow> MakePlayerStates()
{
    using namespace Action;
    // A one-shot state ends in one of two ways: with a short "walk" pose, or with EndlessHoldMs,
    // which keeps the last pose until another action is set. ThirdHit, for example, takes 80 + 300
    // + 80 = 460 ms.
    return {
        {Walk, true, {{"walk", 0, 100, 0}, {"walk", 1, 100, 0}, {"walk", 0, 100, 0}, {"walk", 2, 100, 0}}},
        {Climb, true, {{"climb", 0, 100, 0}, {"climb", 1, 100, 0}}},
        {RightHand, false,
         {{"right hand beat", 0, 30, 0}, {"right hand beat", 1, 30, 0}, {"right hand beat", 2, 30, 0},
          {"walk", 1, 30, 0}}},
        {LeftHand, false,
         {{"left hand beat", 0, 30, 0}, {"left hand beat", 1, 30, 0}, {"left hand beat", 2, 30, 0},
          {"walk", 0, 30, 0}}},
        {Kick, false, {{"kick", 0, 30, 0}, {"kick", 1, 30, 0}, {"kick", 2, 30, 0}, {"walk", 0, 30, 0}}},
        {Jump, false, {{"jump", 0, 50, EndlessHoldMs}}},
        {JumpKick, false, {{"jump", 1, 50, EndlessHoldMs}}},
        {UniqueSkill, false, {{"unique skill", 0, 50, 50}, {"unique skill", 1, 50, EndlessHoldMs}}},
        {Fall, false, {{"beaten", 1, 50, EndlessHoldMs}}},
        {Land, false, {{"jump", 2, 50, 200}, {"walk", 1, 50, 0}}},
        {LandAndDie, false, {{"jump", 2, 50, 100}, {"beaten", 4, 50, EndlessHoldMs}}},
        {LieDead, false, {{"beaten", 4, 50, EndlessHoldMs}}},
        {GetUp, false, {{"beaten", 4, 50, 200}, {"walk", 1, 50, 0}}},
        {FirstHit, false, {{"beaten", 0, 80, 250}, {"walk", 1, 80, 0}}},
        {SecondHit, false, {{"beaten", 1, 80, 250}, {"walk", 1, 80, 0}}},
        {ThirdHit, false, {{"beaten", 2, 80, 300}, {"walk", 1, 80, 0}}},
        {KnockedDown, false, {{"beaten", 3, 50, EndlessHoldMs}}},
    };
}

std::vector<StateRow> WithoutState(std::vector<StateRow> rows, ActionId id)
{
    // Works on the by-value copy, keeps the order of the other rows, and changes nothing if the id
    // is absent.
    std::erase_if(rows, [id](const StateRow& row) { return row.id == id; });
    return rows;
}

}  // namespace

const std::vector<StateRow>& PlayerStates()
{
    static const std::vector<StateRow> rows = MakePlayerStates();
    return rows;
}

const std::vector<CueRow>& PlayerCues()
{
    using namespace Action;
    // UniqueSkill is the one repeatable cue here. Fall, LandAndDie and LieDead share a sound.
    static const std::vector<CueRow> rows = {
        {RightHand, Sounds::PlayerHand, false},     {LeftHand, Sounds::PlayerHand, false},
        {Kick, Sounds::PlayerKick, false},          {JumpKick, Sounds::PlayerJumpKick, false},
        {UniqueSkill, Sounds::UniqueSkill, true},   {FirstHit, Sounds::LightHit, false},
        {SecondHit, Sounds::LightHit, false},       {ThirdHit, Sounds::HeavyHit, false},
        {KnockedDown, Sounds::KnockedDown, false},  {LandAndDie, Sounds::PlayerDown, false},
        {LieDead, Sounds::PlayerDown, false},       {Fall, Sounds::PlayerDown, false},
    };
    return rows;
}

const std::vector<StateRow>& EnemyStates()
{
    // Leaves 16 of the 17 player states. The rows are built afresh, so the player's own table is
    // untouched.
    static const std::vector<StateRow> rows = WithoutState(MakePlayerStates(), Action::UniqueSkill);
    return rows;
}

const std::vector<CueRow>& EnemyCues()
{
    using namespace Action;
    // Enemies keep their attack states, but only being hit and going down have cues here.
    static const std::vector<CueRow> rows = {
        {FirstHit, Sounds::LightHit, false},       {SecondHit, Sounds::LightHit, false},
        {ThirdHit, Sounds::HeavyHit, false},       {KnockedDown, Sounds::KnockedDown, false},
        {LandAndDie, Sounds::EnemyDown, false},    {LieDead, Sounds::EnemyDown, false},
        {Fall, Sounds::EnemyDown, false},
    };
    return rows;
}

const std::vector<StateRow>& MonsterStates()
{
    using namespace Action;
    // Counting reach and hold, Roar takes 4 × 200 + 120 = 920 ms and Scare 200 + 1800 + 120 = 2120
    // ms.
    static const std::vector<StateRow> rows = {
        {Walk, true, {{"walk", 0, 300, 0}, {"walk", 1, 300, 0}, {"walk", 0, 300, 0}, {"walk", 2, 300, 0}}},
        {Roar, false,
         {{"roar", 0, 200, 0}, {"roar", 1, 200, 0}, {"roar", 2, 200, 0}, {"roar", 3, 200, 0}, {"walk", 0, 120, 0}}},
        {Scare, false, {{"scare", 0, 200, 0}, {"scare", 1, 200, 1600}, {"walk", 0, 120, 0}}},
    };
    return rows;
}

const std::vector<StateRow>& DoorStates()
{
    // Closing runs the frames backwards, so it ends on frame 0, where opening starts.
    static const std::vector<StateRow> rows = {
        VariantShots(Action::DoorOpen, "door open", {0, 1, 2, 3}, 80),
        VariantShots(Action::DoorClose, "door close", {3, 2, 1, 0}, 80),
    };
    return rows;
}

const std::vector<CueRow>& DoorCues()
{
    static const std::vector<CueRow> rows = {
        {Action::DoorOpen, Sounds::Door, false},
        {Action::DoorClose, Sounds::Door, false},
    };
    return rows;
}

const std::vector<StateRow>& OpeningStates()
{
    const ActionId first = Action::FirstOpeningShot;
    // Ids run on from first without a gap. The first shot returns to frame 10 between pictures: 13
    // steps at 200 ms make 2600 ms.
    static const std::vector<StateRow> rows = {
        VariantShots(first, "opening", {0, 10, 1, 10, 2, 10, 3, 10, 4, 10, 5, 10, 6}, 200),
        VariantShots(first + 1, "opening", {6, 5}, 10),
        VariantShots(first + 2, "opening", {6}, 80),
        VariantShots(first + 3, "opening", {7}, 3000),
        VariantShots(first + 4, "opening", {8, 9}, 400),
    };
    return rows;
}

const std::vector<StateRow>& SceneOneStates()
{
    static const std::vector<StateRow> rows = [] {
        std::vector<StateRow> shots;
        // k is both the id offset and the key frame: shot 3 has id FirstSceneOneShot + 3 and shows
        // frame 3.
        for (std::int32_t k = 0; k <= 8; ++k)
            shots.push_back(VariantShots(Action::FirstSceneOneShot + k, "sceneOne", {k}, 80));
        return shots;
    }();
    return rows;
}
