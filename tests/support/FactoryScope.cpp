#include "tests/support/FactoryScope.h"

#include "app/facade/EngineFacade.h"
#include "app/facade/ModelFacade.h"

namespace {

// The program's factory, which also lists what it holds.
class ListingFactory final : public GameObjectFactory {
public:
    std::vector<void*> ObjectsOf(TypeCode code) const
    {
        std::vector<void*> found;
        for (const auto& [address, record] : records) {
            if (record->GetCode() == code)
                found.push_back(record->GetObject());
        }
        return found;
    }
};

}  // namespace

FactoryScope::FactoryScope(std::initializer_list<Registration> registrations)
    : factory(new ListingFactory)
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

std::vector<void*> FactoryScope::LiveObjectsOf(TypeCode code) const
{
    return static_cast<const ListingFactory*>(factory)->ObjectsOf(code);
}
