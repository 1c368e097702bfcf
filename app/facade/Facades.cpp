#include "app/facade/EngineFacade.h"
#include "app/facade/ModelFacade.h"

// The two process-wide facades, made by static initialisation in this order. The engine
// facade is deleted at the end of the application main routine; the model facade never is.
namespace {
EngineFacade* engineFacade = new EngineFacade;
ModelFacade* modelFacade = new ModelFacade;
}  // namespace

EngineFacade* EngineFacade::Instance()
{
    return engineFacade;
}

void EngineFacade::CreateInstance()
{
    if (!engineFacade)
        engineFacade = new EngineFacade;
}

void EngineFacade::DeleteInstance()
{
    delete engineFacade;
    engineFacade = nullptr;
}

ModelFacade* ModelFacade::Instance()
{
    return modelFacade;
}
