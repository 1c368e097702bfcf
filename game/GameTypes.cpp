#include "game/GameTypes.h"

#include "app/factory/CreationArgs.h"
#include "app/factory/GameObjectFactory.h"
#include "game/Mission.h"

void RegisterGameTypes(ObjectTracker& factory)
{
    RegisterType<Mission>(factory, Code::Mission, [](const void* args) -> void* {
        const auto& a = *static_cast<const WindowSizeArgs*>(args);
        return new Mission(a.window, a.width, a.height);
    });
}
