#include "scene/CommandedFighterController.h"

#include "scene/ControlMotions.h"
#include "scene/FighterActions.h"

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
    case Command::JumpForward:
        Raise(Flag::Forward);
        Raise(Flag::Punch);
        Raise(Flag::Kick);
        break;
    default:
        break;
    }
}

bool CommandedFighterController::MoveForward(Entity* entity)
{
    return entity && FighterActions::MoveForward(*entity);
}

bool CommandedFighterController::MoveBack(Entity* entity)
{
    return entity && FighterActions::MoveBack(*entity);
}

bool CommandedFighterController::TurnLeft(Entity* entity)
{
    return entity && FighterActions::Turn(*entity, ControlMotion::StepSpeed);
}

bool CommandedFighterController::TurnRight(Entity* entity)
{
    return entity && FighterActions::Turn(*entity, -ControlMotion::StepSpeed);
}

bool CommandedFighterController::Punch(Entity* entity)
{
    return entity && FighterActions::Punch(*entity, false);
}

bool CommandedFighterController::Kick(Entity* entity)
{
    return entity && FighterActions::Kick(*entity);
}

bool CommandedFighterController::Jump(Entity* entity)
{
    return entity && FighterActions::Jump(*entity, Has(Flag::Forward), Has(Flag::Back));
}
