/*
 * Registers a creator that reads its untyped argument as WindowArgs, so callers must pass a valid
 * pointer to exactly that.
 */
#include "scene/InputTypes.h"

#include "app/factory/CreationArgs.h"
#include "app/factory/GameObjectFactory.h"
#include "scene/KeyboardDevice.h"

void RegisterInputTypes(ObjectTracker& factory)
{
    RegisterType<KeyboardDevice>(factory, Code::KeyboardDevice, [](const void* args) -> void* {
        return new KeyboardDevice(static_cast<const WindowArgs*>(args)->window);
    });
}
