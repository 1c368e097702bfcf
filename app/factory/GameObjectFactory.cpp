/*
 * Makes and destroys only the codes the tracker leaves to it; for the tracker's own codes Create
 * returns null and Destroy does nothing.
 */
#include "app/factory/GameObjectFactory.h"

void* GameObjectFactory::Create(TypeCode code, const void* args, DeleteFunction& deleter)
{
    if (IsTrackerDestroyed(code))
        return nullptr;
    return MakeRegistered(code, args, deleter);
}

void GameObjectFactory::Destroy(const TrackRecord& record)
{
    if (record.GetObject() && !IsTrackerDestroyed(record.GetCode()))
        record.GetDeleter()(record.GetObject());
}

