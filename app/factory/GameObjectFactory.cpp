#include "app/factory/GameObjectFactory.h"

#include <new>

void* GameObjectFactory::Create(TypeCode code, const void* args)
{
    if (IsTrackerDestroyed(code))
        return nullptr;
    return MakeRegistered(code, args, lastDeleter);
}

void GameObjectFactory::Destroy(const TrackRecord& record)
{
    if (record.GetObject() && !IsTrackerDestroyed(record.GetCode()))
        record.GetDeleter()(record.GetObject());
}

void* GameObjectFactory::CreateObject(TypeCode code, const void* args)
{
    DeleteFunction deleter = nullptr;
    void* object = nullptr;
    try {
        if (IsTrackerDestroyed(code)) {
            object = MakeRegistered(code, args, deleter);
        } else {
            lastDeleter = nullptr;
            object = Create(code, args);
            deleter = lastDeleter;
        }
    } catch (const std::bad_alloc&) {
        throw MemoryAllocateException(allocationFailure);
    }
    if (!object)
        throw MemoryAllocateException(allocationFailure);

    auto* record = new (std::nothrow) TrackRecord(code, object, deleter);
    if (!record) {
        DeleteByCode(TrackRecord(code, object, deleter));
        throw MemoryAllocateException(allocationFailure);
    }
    records[object] = record;
    return object;
}

void GameObjectFactory::DestroyObject(void*& object)
{
    auto entry = records.find(object);
    if (entry != records.end()) {
        TrackRecord* record = entry->second;
        records.erase(entry);
        DeleteByCode(*record);
        delete record;
    }
    object = nullptr;
}

bool GameObjectFactory::IsUnregistered(const void* object) const
{
    return records.find(object) == records.end();
}
