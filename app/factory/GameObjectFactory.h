#pragma once

#include <type_traits>

#include "app/factory/ObjectTracker.h"

// The one factory: makes every object that has a type code, records it, and destroys it by
// the code it was made with.
class GameObjectFactory : public ObjectTracker {
public:
    void* Create(TypeCode code, const void* args, DeleteFunction& deleter) override;
    void Destroy(const TrackRecord& record) override;
    ~GameObjectFactory() override = default;
};

// Registers a class under a code: `create` unpacks the arguments and news the object.
template <class T>
void RegisterType(ObjectTracker& factory, TypeCode code, CreateFunction create)
{
    factory.Register(code, create, [](void* object) { delete static_cast<T*>(object); });
}

// The address the factory recorded for an object held through any of its bases.
template <class T>
const void* TrackedAddress(T* object)
{
    if constexpr (std::is_polymorphic_v<T>)
        return object ? dynamic_cast<const void*>(object) : nullptr;
    else
        return object;
}
