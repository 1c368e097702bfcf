/*
 * Registers a creator that ignores its argument and returns a new ModelToolkit.
 */
#include "render/ModelToolkitTypes.h"

#include "app/factory/GameObjectFactory.h"
#include "render/ModelToolkit.h"

void RegisterToolkitTypes(ObjectTracker& factory)
{
    RegisterType<ModelToolkit>(factory, Code::ModelToolkit, [](const void*) -> void* { return new ModelToolkit; });
}
