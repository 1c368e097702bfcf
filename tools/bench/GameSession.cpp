/*
 * Gives both facades one shared factory for the session's lifetime; the constructor registers the
 * classes before either facade sees it.
 */
#include "tools/bench/GameSession.h"

#include "app/ProgramTypes.h"
#include "app/facade/EngineFacade.h"
#include "app/facade/ModelFacade.h"
#include "app/factory/GameObjectFactory.h"

namespace bench {

GameSession::GameSession() : factory(new GameObjectFactory)
{
    RegisterProgramTypes(*factory);
    EngineFacade::CreateInstance();
    EngineFacade::Instance()->SetFactory(factory);
    ModelFacade::Instance()->SetFactory(factory);
}

GameSession::~GameSession()
{
    ModelFacade::Instance()->DestroyCachedLoader();
    EngineFacade::DeleteInstance();
    // The fresh instance is not given this factory, which is deleted last.
    EngineFacade::CreateInstance();
    ModelFacade::Instance()->SetFactory(nullptr);
    delete factory;
}

}  // namespace bench
