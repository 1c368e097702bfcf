#include "tests/support/FactoryScope.h"

#include "app/facade/EngineFacade.h"
#include "app/facade/ModelFacade.h"

FactoryScope::FactoryScope(std::initializer_list<Registration> registrations)
    : factory(new GameObjectFactory)
{
    for (const auto& registration : registrations)
        registration(*factory);
    EngineFacade::CreateInstance();
    EngineFacade::Instance()->SetFactory(factory);
    ModelFacade::Instance()->SetFactory(factory);
}

FactoryScope::~FactoryScope()
{
    ModelFacade::Instance()->DestroyCachedLoader();
    // A fresh engine facade for the next scope: its cached services go with this factory.
    EngineFacade::DeleteInstance();
    EngineFacade::CreateInstance();
    ModelFacade::Instance()->SetFactory(nullptr);
    delete factory;
}
