/*
 * Creates objects by type code, records each under its address and uses that record to delete it.
 * CreateObject sends the codes the tracker destroys itself to MakeRegistered and the others to the
 * virtual Create, and DeleteByCode makes the same split on the way out. A map entry is removed
 * before its object is deleted, so destructors may call back into DestroyObject.
 */
#include "app/factory/ObjectTracker.h"

#include <cstdio>
#include <new>

namespace {

void DeleteBlock(void* block)
{
    ::operator delete(block);
}

}  // namespace

ObjectTracker::ObjectTracker() = default;

void* ObjectTracker::Create(TypeCode, const void*, DeleteFunction&)
{
    return nullptr;
}

// Virtual calls made from ~ObjectTracker land here, because the derived part is gone by then. That
// is why leftovers of the factory's codes are dropped without being deleted.
void ObjectTracker::Destroy(const TrackRecord&) {}

ObjectTracker::~ObjectTracker()
{
    if (records.empty()) {
        std::printf("very good! no missing memory block!\n");
        std::fflush(stdout);
        return;
    }
    // Each entry leaves the map before its object is destroyed, so a destructor that hands
    // other objects back to the factory never changes the map under an iterator.
    while (!records.empty()) {
        auto first = records.begin();
        TrackRecord* record = first->second;
        records.erase(first);
        DeleteByCode(*record);
        delete record;
    }
}

void ObjectTracker::DeleteByCode(const TrackRecord& record)
{
    if (!record.GetObject())
        return;
    if (IsTrackerDestroyed(record.GetCode()))
        record.GetDeleter()(record.GetObject());
    else
        Destroy(record);
}

void ObjectTracker::Register(TypeCode code, CreateFunction create, DeleteFunction destroy)
{
    // Unusable input is ignored silently, and registering a code again replaces its functions. Raw
    // blocks are refused because MakeRegistered handles them without a maker.
    if (IsKnownTypeCode(code) && !IsRawBlock(code) && create && destroy)
        makers[code] = Maker{create, destroy};
}

bool ObjectTracker::IsRegistered(TypeCode code) const
{
    return IsRawBlock(code) || makers.count(code) != 0;
}

void* ObjectTracker::MakeRegistered(TypeCode code, const void* args, DeleteFunction& deleter) const
{
    if (IsRawBlock(code)) {
        if (!args)
            return nullptr;
        std::size_t count = static_cast<const std::uint32_t*>(args)[0];
        // A count of 10 asks for 10 bytes with Code::Bytes and for 40 with a word array.
        if (code != Code::Bytes)
            count *= 4;
        deleter = DeleteBlock;
        // Failure gives null here, which CreateObject turns into an exception.
        return ::operator new(count, std::nothrow);
    }
    auto maker = makers.find(code);
    if (maker == makers.end())
        return nullptr;
    deleter = maker->second.destroy;
    return maker->second.create(args);
}

void* ObjectTracker::CreateObject(TypeCode code, const void* args)
{
    DeleteFunction deleter = nullptr;
    void* object = nullptr;
    // Only bad_alloc is translated; other exceptions from a constructor pass through unchanged.
    try {
        // The deleter comes back through the call: a constructor may create other objects.
        if (IsTrackerDestroyed(code))
            object = MakeRegistered(code, args, deleter);
        else
            object = Create(code, args, deleter);
    } catch (const std::bad_alloc&) {
        throw MemoryAllocateException(allocationFailure);
    }
    if (!object)
        throw MemoryAllocateException(allocationFailure);

    auto* record = new (std::nothrow) TrackRecord(code, object, deleter);
    if (!record) {
        // A temporary record lets the object, which isn't in the map yet, be deleted by the usual
        // route.
        DeleteByCode(TrackRecord(code, object, deleter));
        throw MemoryAllocateException(allocationFailure);
    }
    records[object] = record;
    return object;
}

void ObjectTracker::DestroyObject(void*& object)
{
    // Null or an untracked address finds no entry, so nothing is deleted.
    auto entry = records.find(object);
    if (entry != records.end()) {
        TrackRecord* record = entry->second;
        records.erase(entry);
        DeleteByCode(*record);
        delete record;
    }
    object = nullptr;
}

bool ObjectTracker::IsUnregistered(const void* object) const
{
    return records.find(object) == records.end();
}
