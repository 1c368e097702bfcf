/*
 * Gives the factory a creation function for the window and one for the engine thread; the window's
 * reads its argument as the WindowRectArgs that GetViewWindow fills.
 */
#include "app/AppTypes.h"

#include "app/EngineThread.h"
#include "app/ViewWindow.h"
#include "app/factory/CreationArgs.h"

void RegisterAppTypes(ObjectTracker& factory)
{
    RegisterType<ViewWindow>(factory, Code::ViewWindow, [](const void* args) -> void* {
        const auto& a = *static_cast<const WindowRectArgs*>(args);
        return new ViewWindow(a.parent, a.instance, a.x, a.y, a.width, a.height);
    });
    RegisterType<EngineThread>(factory, Code::EngineThread, [](const void*) -> void* { return new EngineThread; });
}
