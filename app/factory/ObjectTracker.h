#pragma once

#include <map>

#include "app/exceptions/KeshException.h"
#include "app/factory/TypeCode.h"

// Makes one object from the creation arguments of its code (null when there are none).
using CreateFunction = void* (*)(const void* args);
// Deletes one object by its exact class.
using DeleteFunction = void (*)(void* object);

// One live object with the code it was made with and the way it is deleted.
class TrackRecord {
public:
    TrackRecord(TypeCode code, void* object, DeleteFunction deleter)
        : code(code), object(object), deleter(deleter)
    {
    }

    TypeCode GetCode() const { return code; }
    void* GetObject() const { return object; }
    DeleteFunction GetDeleter() const { return deleter; }

private:
    TypeCode code;
    void* object;
    DeleteFunction deleter;
};

// Records every live object by address. Its destructor is the exit walk: leftovers of the
// codes it destroys itself are deleted, the others are only forgotten.
class ObjectTracker {
public:
    ObjectTracker();
    ObjectTracker(const ObjectTracker&) = delete;
    ObjectTracker& operator=(const ObjectTracker&) = delete;

    // Makes the object of a code it does not make itself and sets the deleter that destroys it;
    // null for a code it has no class for.
    virtual void* Create(TypeCode code, const void* args, DeleteFunction& deleter);
    virtual void Destroy(const TrackRecord& record);
    virtual ~ObjectTracker();

    // The new object of the code, never null; throws MemoryAllocateException on failure.
    void* CreateObject(TypeCode code, const void* args = nullptr);
    // Destroys a tracked object and nulls the caller's pointer in every case. Safe to call
    // from a destructor the exit walk runs.
    void DestroyObject(void*& object);
    bool IsUnregistered(const void* object) const;
    std::size_t LiveCount() const { return records.size(); }

    // Destroys one object by its code: the tracker's own codes here, the rest through Destroy.
    void DeleteByCode(const TrackRecord& record);

    // Installs the creation and deletion functions of one code of the table.
    void Register(TypeCode code, CreateFunction create, DeleteFunction destroy);
    bool IsRegistered(TypeCode code) const;

protected:
    struct Maker {
        CreateFunction create;
        DeleteFunction destroy;
    };

    // Makes the object of a code from the registered functions; null when there are none.
    void* MakeRegistered(TypeCode code, const void* args, DeleteFunction& deleter) const;

    std::map<const void*, TrackRecord*> records;
    std::map<TypeCode, Maker> makers;
    MemoryAllocateException allocationFailure;
};
