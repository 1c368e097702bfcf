/*
 * Translates one brain command into the flags that Apply reads. Think has cleared them beforehand,
 * so the cases only raise.
 */
#include "scene/CommandedFighterController.h"

void CommandedFighterController::MapCommand(std::int32_t command)
{
    switch (command) {
    case Command::Forward:
        Raise(Flag::Forward);
        break;
    case Command::Back:
        Raise(Flag::Back);
        break;
    case Command::TurnRight:
        Raise(Flag::TurnRight);
        break;
    case Command::TurnLeft:
        Raise(Flag::TurnLeft);
        break;
    case Command::Punch:
        Raise(Flag::Punch);
        break;
    case Command::Kick:
    case Command::AirKick:
        Raise(Flag::Kick);
        break;
    // Punch and Kick together make ActorController::Apply pass over walking and choose Jump, with
    // Forward still readable by the action.
    case Command::JumpForward:
        Raise(Flag::Forward);
        Raise(Flag::Punch);
        Raise(Flag::Kick);
        break;
    // None, and BrainBase's -1, leave every flag clear.
    default:
        break;
    }
}
