#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "app/factory/GameObjectFactory.h"

// A fresh factory handed to both process-wide facades for one test, with the given
// subsystems' types registered. Its destruction runs the exit walk.
class FactoryScope {
public:
    using Registration = std::function<void(ObjectTracker&)>;

    explicit FactoryScope(std::initializer_list<Registration> registrations = {});
    ~FactoryScope();
    FactoryScope(const FactoryScope&) = delete;
    FactoryScope& operator=(const FactoryScope&) = delete;

    GameObjectFactory& Factory() { return *factory; }
    std::size_t LiveCount() const { return factory->LiveCount(); }
    // The live objects made with the code, by their recorded addresses.
    std::vector<void*> LiveObjectsOf(TypeCode code) const;

private:
    GameObjectFactory* factory;
};
