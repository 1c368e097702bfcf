/*
 * Registers the controllers and brains with the factory, each under its own type code and through
 * one shared template.
 */
#include "scene/ControlTypes.h"

#include "app/factory/GameObjectFactory.h"
#include "scene/CameraFollowBrain.h"
#include "scene/CommandedFighterController.h"
#include "scene/FighterController.h"
#include "scene/FreeMoveController.h"
#include "scene/MeleeBrain.h"

namespace {

template <class T>
void RegisterPlain(ObjectTracker& factory, TypeCode code)
{
    // The arguments are ignored, so T must be default-constructible. The void pointer holds a T
    // address and must be cast back to T before any conversion to a base class.
    RegisterType<T>(factory, code, [](const void*) -> void* { return new T; });
}

}  // namespace

void RegisterControlTypes(ObjectTracker& factory)
{
    RegisterPlain<CameraFollowBrain>(factory, Code::CameraFollowBrain);
    RegisterPlain<FreeMoveController>(factory, Code::FreeMoveController);
    RegisterPlain<FighterController>(factory, Code::FighterController);
    RegisterPlain<CommandedFighterController>(factory, Code::CommandedFighterController);
    RegisterPlain<MeleeBrain>(factory, Code::MeleeBrain);
}
