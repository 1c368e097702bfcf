/*
 * Turns held keys or a brain's command into one action per Apply call. PollInput or Think rewrites
 * the flags first; Apply then reads them and calls a single virtual action. The actions here only
 * report false, so a derived controller has to supply the real ones.
 */
#include "scene/ActorController.h"

#include "scene/BrainBase.h"
#include "scene/InputDevice.h"

ActorController::ActorController()
{
    // PollInput takes key code 0 as bound, so an unbound slot needs a negative value rather than
    // the array's initial zeros.
    keys.fill(-1);
}

void ActorController::SetKey(std::int32_t slot, std::int32_t keyCode)
{
    if (IsIndex(slot))
        keys[static_cast<std::size_t>(slot)] = keyCode;
}

void ActorController::SetFlag(std::int32_t index, std::uint8_t value)
{
    if (IsIndex(index))
        flags[static_cast<std::size_t>(index)] = value;
}

bool ActorController::GetFlag(std::int32_t index)
{
    return IsIndex(index) && flags[static_cast<std::size_t>(index)] != 0;
}

void ActorController::PollInput()
{
    if (!input)
        return;
    // A key the device says nothing about, and an unbound slot, read as released.
    std::array<std::uint8_t, Flag::Count> down{};
    input->GetKeys(keys.data(), Flag::Count, down.data());
    // Every flag is overwritten, so one set through SetFlag before the poll is lost.
    for (std::size_t i = 0; i < flags.size(); ++i)
        flags[i] = (keys[i] >= 0 && down[i] != 0) ? 1 : 0;
}

void ActorController::Think(Entity* entity)
{
    if (!source)
        return;
    // MapCommand gets clear flags, or the previous decision's action would go on. Without a source
    // the old flags stay as they are.
    ClearFlags();
    MapCommand(source->Decide(entity));
}

bool ActorController::Apply(Entity* entity)
{
    // Forward or back with a punch or kick key gives the punch, kick or jump alone.
    const bool attacking = Has(Flag::Punch) || Has(Flag::Kick);
    // The order of the tests is the priority: Forward with TurnLeft walks and does not turn.
    if (Has(Flag::Forward) && !attacking)
        return MoveForward(entity);
    if (Has(Flag::Back) && !attacking)
        return MoveBack(entity);
    if (Has(Flag::TurnLeft))
        return TurnLeft(entity);
    if (Has(Flag::TurnRight))
        return TurnRight(entity);
    // Tested before the single keys, since either of those would otherwise take the call and no
    // jump could start.
    if (Has(Flag::Punch) && Has(Flag::Kick))
        return Jump(entity);
    if (Has(Flag::Punch))
        return Punch(entity);
    if (Has(Flag::Kick))
        return Kick(entity);
    return false;
}

bool ActorController::MoveForward(Entity*)
{
    return false;
}

bool ActorController::MoveBack(Entity*)
{
    return false;
}

bool ActorController::TurnLeft(Entity*)
{
    return false;
}

bool ActorController::TurnRight(Entity*)
{
    return false;
}

bool ActorController::Punch(Entity*)
{
    return false;
}

bool ActorController::Kick(Entity*)
{
    return false;
}

bool ActorController::Jump(Entity*)
{
    return false;
}
