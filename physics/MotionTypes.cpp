/*
 * Gives the factory a creator that ignores its argument pointer and returns a new
 * default-constructed controller.
 */
#include "physics/MotionTypes.h"

#include "app/factory/GameObjectFactory.h"
#include "physics/MotionController.h"

void RegisterMotionTypes(ObjectTracker& factory)
{
    RegisterType<MotionController>(factory, Code::MotionController,
                                   [](const void*) -> void* { return new MotionController; });
}
