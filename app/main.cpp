#include <cstdio>
#include <new>

#include "app/AppMain.h"
#include "app/ProgramTypes.h"
#include "app/facade/EngineFacade.h"
#include "app/facade/ModelFacade.h"
#include "platform/Clock.h"
#include "platform/EndSignals.h"

int main(int, char**)
{
    // First of all: from here on SIGTERM and SIGINT end the game in order.
    platform::CatchEndSignals();
    auto* factory = new (std::nothrow) GameObjectFactory;
    if (!factory)
        platform::ExitProcess(0);
    RegisterProgramTypes(*factory);
    if (EngineFacade* engine = EngineFacade::Instance())
        engine->SetFactory(factory);
    if (ModelFacade* models = ModelFacade::Instance())
        models->SetFactory(factory);

    try {
        AppMain(nullptr, nullptr, "", 10);
    } catch (...) {
        std::printf("catch exception on main!\n");
    }
    delete factory;
    // A game ended by a signal ends by that signal, as the one who sent it expects.
    platform::EndByPendingSignal();
    platform::ExitProcess(0);
}
