/*
 * Keeps the payload blocks and elements gathered during one model load, and gives them up when the
 * load ends. Each filing call takes over what it is given at once: if the container cannot grow,
 * the block or element is given back before MemoryAllocateException leaves. At the end, payloads
 * are released in any case, while elements are either destroyed, after a failed load, or merely
 * forgotten once the model has them.
 */
#include "model/LoaderTables.h"

#include <new>

#include "app/exceptions/KeshException.h"
#include "app/facade/EngineFacade.h"
#include "app/facade/ModelFacade.h"
#include "model/Animation.h"
#include "model/Bone.h"
#include "model/BoneKey.h"
#include "model/Face.h"
#include "model/Keyframe.h"
#include "model/Polygon.h"
#include "model/PolygonSwitch.h"
#include "model/PolygonVariant.h"
#include "model/Texture.h"
#include "model/Vertex.h"

void ReleasePayload(std::uint8_t* bytes)
{
    EngineFacade::Instance()->Destroy(bytes);
}

namespace {

// The map holds raw pointers, so clearing it alone would leak the elements; each is destroyed
// first, and the clear then drops the dangling pointers.
template <class T>
void DestroyAll(ElementTable<T>& table)
{
    for (auto& entry : table)
        ModelFacade::Instance()->Destroy(entry.second);
    table.clear();
}

void ReleaseAll(PayloadTable& table)
{
    for (auto& entry : table)
        ReleasePayload(entry.second.bytes);
    table.clear();
}

}  // namespace

// The caller never releases the block, whether this returns or throws.
void LoaderTables::KeepPayload(const LoaderPayload& payload)
{
    try {
        payloads.push_back(payload.bytes);
    } catch (const std::bad_alloc&) {
        ReleasePayload(payload.bytes);
        throw MemoryAllocateException();
    }
}

void LoaderTables::FilePayload(PayloadTable& table, std::int32_t id, const LoaderPayload& payload)
{
    try {
        // try_emplace leaves an existing entry untouched, so the older block can still be reached
        // and released. With two records of id 7, the first block is released and the second stays
        // filed.
        auto [entry, added] = table.try_emplace(id, payload);
        if (!added) {
            ReleasePayload(entry->second.bytes);
            entry->second = payload;
        }
    } catch (const std::bad_alloc&) {
        ReleasePayload(payload.bytes);
        throw MemoryAllocateException();
    }
}

void LoaderTables::FileId(IdTable& table, std::int32_t id, std::int32_t value)
{
    // The last value filed under an id wins; plain numbers need no release.
    try {
        table[id] = value;
    } catch (const std::bad_alloc&) {
        throw MemoryAllocateException();
    }
}

template <class T>
void LoaderTables::FileElement(ElementTable<T>& table, std::int32_t id, T* element)
{
    try {
        // The same replacement as for payloads: the later element takes the slot, and the earlier
        // one is destroyed before its only pointer here is overwritten.
        auto [entry, added] = table.try_emplace(id, element);
        if (!added) {
            ModelFacade::Instance()->Destroy(entry->second);
            entry->second = element;
        }
    } catch (const std::bad_alloc&) {
        ModelFacade::Instance()->Destroy(element);
        throw MemoryAllocateException();
    }
}

// The template's body is visible only in this file, so each element type that other files store
// needs its instantiation here; a new type without one fails to link.
template void LoaderTables::FileElement(ElementTable<Bone>&, std::int32_t, Bone*);
template void LoaderTables::FileElement(ElementTable<Vertex>&, std::int32_t, Vertex*);
template void LoaderTables::FileElement(ElementTable<Face>&, std::int32_t, Face*);
template void LoaderTables::FileElement(ElementTable<Polygon>&, std::int32_t, Polygon*);
template void LoaderTables::FileElement(ElementTable<PolygonSwitch>&, std::int32_t, PolygonSwitch*);
template void LoaderTables::FileElement(ElementTable<PolygonVariant>&, std::int32_t, PolygonVariant*);
template void LoaderTables::FileElement(ElementTable<Animation>&, std::int32_t, Animation*);
template void LoaderTables::FileElement(ElementTable<Keyframe>&, std::int32_t, Keyframe*);
template void LoaderTables::FileElement(ElementTable<BoneKey>&, std::int32_t, BoneKey*);
template void LoaderTables::FileElement(ElementTable<Texture>&, std::int32_t, Texture*);

void LoaderTables::ReleasePayloads()
{
    // A payload table added to the class must join this list too, or its blocks are never
    // released.
    for (PayloadTable* table : {&boneNames, &boneChildren, &boneVertices, &vertexLists, &texCoords,
                                &switchVariants, &animationNames, &animationKeyframes, &keyframeBoneKeys,
                                &textureNames, &texturePixels})
        ReleaseAll(*table);
    // Blocks taken by KeepPayload are in none of the tables above, so they are released
    // separately.
    for (std::uint8_t* bytes : payloads)
        ReleasePayload(bytes);
    payloads.clear();
    switchBases.clear();
    variantPolygons.clear();
}

void LoaderTables::DestroyElements()
{
    DestroyAll(bones);
    DestroyAll(vertices);
    DestroyAll(faces);
    DestroyAll(polygons);
    DestroyAll(switches);
    DestroyAll(variants);
    DestroyAll(animations);
    DestroyAll(keyframes);
    DestroyAll(boneKeys);
    DestroyAll(textures);
}

// Clearing a map of raw pointers runs no destructor on the elements, so pointers held elsewhere
// stay valid.
void LoaderTables::ForgetElements()
{
    bones.clear();
    vertices.clear();
    faces.clear();
    polygons.clear();
    switches.clear();
    variants.clear();
    animations.clear();
    keyframes.clear();
    boneKeys.clear();
    textures.clear();
}
