/*
 * Builds the one object factory, registers the program's types in it and lends it to both facades
 * before AppMain runs, then deletes it once AppMain has returned or thrown.
 */
#include <cstdio>
#include <new>

#include "app/AppMain.h"
#include "app/ProgramTypes.h"
#include "app/facade/EngineFacade.h"
#include "app/facade/ModelFacade.h"
#include "platform/Clock.h"

int main(int, char**)
{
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
    platform::ExitProcess(0);
}
