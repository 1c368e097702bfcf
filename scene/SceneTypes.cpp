/*
 * Tells the factory how to build the action records and the placed objects from an untyped
 * argument pointer. Each code stands for one argument layout, and the creator registered under it
 * casts the pointer to that layout.
 */
#include "scene/SceneTypes.h"

#include "app/factory/CreationArgs.h"
#include "app/factory/GameObjectFactory.h"
#include "scene/ActionState.h"
#include "scene/ActionStep.h"
#include "scene/EnemyActor.h"
#include "scene/MonsterActor.h"
#include "scene/PlayerActor.h"
#include "scene/StateSound.h"

namespace {

// Serves the classes built from a model and a kind; T needs a constructor taking those two.
template <class T>
void RegisterPlaced(ObjectTracker& factory, TypeCode code)
{
    RegisterType<T>(factory, code, [](const void* args) -> void* {
        // The cast is unchecked: a caller passing another struct under this code would have its
        // bytes read as a model and a kind.
        const auto& a = *static_cast<const ModelKindArgs*>(args);
        return new T(a.model, a.kind);
    });
}

}  // namespace

void RegisterSceneTypes(ObjectTracker& factory)
{
    RegisterType<ActionState>(factory, Code::ActionState, [](const void*) -> void* { return new ActionState; });
    // One class is registered under two codes because its animation can be given in two ways; the
    // argument struct decides which constructor is chosen.
    RegisterType<ActionStep>(factory, Code::ActionStepByName, [](const void* args) -> void* {
        const auto& a = *static_cast<const StepByNameArgs*>(args);
        return new ActionStep(a.animation, a.keyFrame, a.reachMs, a.holdMs);
    });
    RegisterType<ActionStep>(factory, Code::ActionStepByIndex, [](const void* args) -> void* {
        const auto& a = *static_cast<const StepByIndexArgs*>(args);
        return new ActionStep(a.animation, a.keyFrame, a.reachMs, a.holdMs);
    });
    RegisterType<StateSound>(factory, Code::StateSound, [](const void* args) -> void* {
        const auto& a = *static_cast<const StateSoundArgs*>(args);
        return new StateSound(a.state, a.sound, a.repeatable);
    });
    RegisterPlaced<SceneObject>(factory, Code::SceneObject);
    RegisterPlaced<PlayerActor>(factory, Code::PlayerActor);
    RegisterPlaced<EnemyActor>(factory, Code::EnemyActor);
    RegisterPlaced<MonsterActor>(factory, Code::MonsterActor);
}
