#pragma once

#include <atomic>

#include "app/factory/ObjectTracker.h"

// A facade's link to the one factory: creation, lookup and destruction through it. Held as
// the tracker, which is what stays valid while the exit walk runs destructors.
class FactoryLink {
public:
    void Set(ObjectTracker* given) { tracker.store(given); }
    ObjectTracker* Get() const { return tracker.load(); }

    bool IsUnregistered(const void* object) const
    {
        ObjectTracker* made = tracker.load();
        return !made || made->IsUnregistered(object);
    }

    void Destroy(void*& object) const
    {
        if (ObjectTracker* made = tracker.load())
            made->DestroyObject(object);
        object = nullptr;
    }

    // A new object of the code; null when the program does not carry its class (absent
    // rather than a failed creation, which throws).
    template <class T>
    T* MakeNew(TypeCode code, const void* args = nullptr) const
    {
        ObjectTracker* made = tracker.load();
        if (!made)
            throw MemoryAllocateException();
        if (!made->IsRegistered(code))
            return nullptr;
        return static_cast<T*>(made->CreateObject(code, args));
    }

private:
    std::atomic<ObjectTracker*> tracker{nullptr};
};
