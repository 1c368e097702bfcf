// Filing the records of a model file by kind and id.
#include <cstring>

#include "app/facade/ModelFacade.h"
#include "model/Animation.h"
#include "model/Bone.h"
#include "model/BoneKey.h"
#include "model/Face.h"
#include "model/FacadeRequire.h"
#include "model/Keyframe.h"
#include "model/MdlFormat.h"
#include "model/MdlRecord.h"
#include "model/ModelFileError.h"
#include "model/ModelLoader.h"
#include "model/Polygon.h"
#include "model/PolygonSwitch.h"
#include "model/PolygonVariant.h"
#include "model/Texture.h"
#include "model/Vertex.h"

namespace {

// Decides which path a record takes in ParseRecord. A new element kind needs an entry both here
// and in ParseElement: without this one ParseCompletion releases its payload, without the other
// the payload is kept but no element is made.
bool IsElementKind(MdlRecordKind kind)
{
    switch (kind) {
    case MdlRecordKind::Bone:
    case MdlRecordKind::Vertex:
    case MdlRecordKind::Face:
    case MdlRecordKind::Polygon:
    case MdlRecordKind::PolygonSwitch:
    case MdlRecordKind::PolygonVariant:
    case MdlRecordKind::Animation:
    case MdlRecordKind::Keyframe:
    case MdlRecordKind::BoneKey:
    case MdlRecordKind::Texture:
        return true;
    default:
        return false;
    }
}

// Makes an element through the facade and copies its fields from a payload long enough.
template <class T>
T* MakeFromPayload(T* made, const LoaderPayload& payload)
{
    // The null check has to precede the call through the pointer. CopyFrom receives no length,
    // which is why callers run CheckPayloadLength first.
    Require(made);
    made->CopyFrom(payload.bytes);
    return made;
}

}  // namespace

void ModelLoader::ParseRecord(MdlRecord& record)
{
    const LoaderPayload payload{record.GetPayload(), record.GetLength()};
    // The payload leaves the record here, so from now on exactly one path deals with it: it is
    // either handed to the tables or released.
    record.SetPayload(nullptr);
    const std::int16_t kind = record.GetKind();
    // The kind is a signed 16-bit number from the file, so both ends are tested before it is cast
    // to the enum.
    if (kind < 0 || kind > LastMdlRecordKind) {
        ReleasePayload(payload.bytes);  // unknown kinds are skipped
        return;
    }
    if (IsElementKind(static_cast<MdlRecordKind>(kind)))
        ParseElement(kind, record.GetId(), payload);
    else
        ParseCompletion(kind, record.GetId(), payload);
}

void ModelLoader::ParseElement(std::int16_t kind, std::int32_t id, const LoaderPayload& payload)
{
    // Kept before anything can throw, so a payload that proves too short, or an element that
    // cannot be made, still leaves the buffer with the tables.
    tables.KeepPayload(payload);
    ModelFacade* facade = ModelFacade::Instance();
    switch (static_cast<MdlRecordKind>(kind)) {
    case MdlRecordKind::Bone:
        CheckPayloadLength(payload, Bone::RecordLength);
        tables.FileElement(tables.bones, id, MakeFromPayload(facade->NewBone(), payload));
        break;
    case MdlRecordKind::Vertex:
        CheckPayloadLength(payload, Vertex::RecordLength);
        tables.FileElement(tables.vertices, id, MakeFromPayload(facade->NewVertex(), payload));
        break;
    case MdlRecordKind::Face:
        CheckPayloadLength(payload, Face::RecordLength);
        tables.FileElement(tables.faces, id, MakeFromPayload(facade->NewFace(), payload));
        break;
    case MdlRecordKind::Polygon:
        CheckPayloadLength(payload, Polygon::RecordLength);
        tables.FileElement(tables.polygons, id, MakeFromPayload(facade->NewPolygon(), payload));
        break;
    case MdlRecordKind::PolygonSwitch:
        // A switch takes no fields from its payload, so no length is checked. Its base polygon and
        // variants arrive in completion records and are attached by LinkPolygonSwitches.
        tables.FileElement(tables.switches, id, Require(facade->NewPolygonSwitch(nullptr)));
        break;
    case MdlRecordKind::PolygonVariant:
        CheckPayloadLength(payload, PolygonVariant::RecordLength);
        tables.FileElement(tables.variants, id, MakeFromPayload(facade->NewPolygonVariant(nullptr), payload));
        break;
    case MdlRecordKind::Animation:
        tables.FileElement(tables.animations, id, Require(facade->NewAnimation()));
        break;
    case MdlRecordKind::Keyframe:
        CheckPayloadLength(payload, Keyframe::RecordLength);
        tables.FileElement(tables.keyframes, id, MakeFromPayload(facade->NewKeyframe(), payload));
        break;
    case MdlRecordKind::BoneKey:
        CheckPayloadLength(payload, BoneKey::RecordLength);
        tables.FileElement(tables.boneKeys, id, MakeFromPayload(facade->NewBoneKey(), payload));
        break;
    case MdlRecordKind::Texture: {
        CheckPayloadLength(payload, Texture::RecordLength);
        // Textures are filed under the id in the first four payload bytes, not under the record's
        // id. Names and pixels are filed under their own record's id, so that id has to equal this
        // one for LinkTextures to match them.
        const std::int32_t textureId = ReadI32(payload.bytes, 0);
        tables.FileElement(tables.textures, textureId, MakeFromPayload(facade->NewTexture(), payload));
        break;
    }
    default:
        break;
    }
}

// Files data that completes an element, without looking the element up. A name or list may
// therefore come before its element in the file; the link steps match them by id later.
void ModelLoader::ParseCompletion(std::int16_t kind, std::int32_t id, const LoaderPayload& payload)
{
    switch (static_cast<MdlRecordKind>(kind)) {
    case MdlRecordKind::SwitchBase:
    case MdlRecordKind::VariantPolygon: {
        tables.KeepPayload(payload);
        CheckPayloadLength(payload, 4);
        // Both kinds carry a single 32-bit polygon id as payload and differ only in the table that
        // receives it.
        IdTable& table = kind == static_cast<std::int16_t>(MdlRecordKind::SwitchBase) ? tables.switchBases
                                                                                      : tables.variantPolygons;
        tables.FileId(table, id, ReadI32(payload.bytes, 0));
        return;
    }
    case MdlRecordKind::BoneName:
        // Filing comes before checking, here and in the cases below, so that a check that throws
        // finds the payload already with the tables.
        tables.FilePayload(tables.boneNames, id, payload);
        CheckName(payload);
        return;
    case MdlRecordKind::AnimationName:
        tables.FilePayload(tables.animationNames, id, payload);
        CheckName(payload);
        return;
    case MdlRecordKind::TextureName:
        tables.FilePayload(tables.textureNames, id, payload);
        CheckName(payload);
        return;
    case MdlRecordKind::TexCoords:
        tables.FilePayload(tables.texCoords, id, payload);
        TexCoordList::Check(payload);
        return;
    case MdlRecordKind::TexturePixels:
        // The needed size depends on the texture's width and height, which come in another record,
        // so LinkTextures compares the lengths.
        tables.FilePayload(tables.texturePixels, id, payload);
        return;
    default:
        break;
    }
    // The remaining kinds share the counted list layout, so this switch only picks the table, and
    // filing and checking happen once at the end.
    PayloadTable* list = nullptr;
    switch (static_cast<MdlRecordKind>(kind)) {
    case MdlRecordKind::BoneChildren: list = &tables.boneChildren; break;
    case MdlRecordKind::BoneVertices: list = &tables.boneVertices; break;
    case MdlRecordKind::VertexList: list = &tables.vertexLists; break;
    case MdlRecordKind::SwitchVariants: list = &tables.switchVariants; break;
    case MdlRecordKind::AnimationKeyframes: list = &tables.animationKeyframes; break;
    case MdlRecordKind::KeyframeBoneKeys: list = &tables.keyframeBoneKeys; break;
    default: break;
    }
    // Reached by a kind within the valid range that neither switch handles; its payload is dropped
    // without an error.
    if (!list) {
        ReleasePayload(payload.bytes);
        return;
    }
    tables.FilePayload(*list, id, payload);
    CountedList::Check(payload);
}
