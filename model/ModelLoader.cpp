/*
 * Loads a model from a record file or from bytes in memory; both ways meet in LoadFrom, inside a
 * guard that undoes partial work on any exception. The first record is checked and gives the end
 * position for reading the rest, which are parsed one by one before anything is linked. Work in
 * progress sits in members so that Abort can reach it, so a loader can run only one load at a
 * time.
 */
#include "model/ModelLoader.h"

#include <cstring>
#include <new>

#include "app/facade/ModelFacade.h"
#include "model/BoneKey.h"
#include "model/FacadeRequire.h"
#include "model/Keyframe.h"
#include "model/MdlFormat.h"
#include "model/MdlRecord.h"
#include "model/MemoryRecords.h"
#include "model/Model.h"
#include "model/ModelFileError.h"
#include "model/PolygonVariant.h"
#include "model/RecordFile.h"
#include "model/Skeleton.h"

ModelLoader::~ModelLoader()
{
    Clear();
}

template <class Open>
Model* ModelLoader::Guarded(Open open)
{
    // Abort runs before the exception goes on, so the caller gets no half-built model. Running out
    // of memory is reported as the program's own exception type.
    try {
        return open();
    } catch (const std::bad_alloc&) {
        Abort();
        throw MemoryAllocateException();
    } catch (...) {
        Abort();
        throw;
    }
}

Model* ModelLoader::Load(const char* path)
{
    return Guarded([&] { return LoadFile(path); });
}

Model* ModelLoader::LoadBytes(const std::uint8_t* bytes, std::size_t size)
{
    return Guarded([&] {
        // The reader lives on this stack frame, and LoadFrom drops its pointer to it before
        // returning normally.
        MemoryRecords records(bytes, size);
        return LoadFrom(records);
    });
}

Model* ModelLoader::LoadFile(const char* path)
{
    // The file is stored in a member before the open check, so a refusal there still lets Abort
    // destroy it.
    file = Require(ModelFacade::Instance()->NewRecordFile(path, RecordFile::ReadMode));
    if (!file->IsOpen())
        throw ModelFileError("the file cannot be opened");
    return LoadFrom(*file);
}

Model* ModelLoader::LoadFrom(RecordReader& records)
{
    source = &records;
    const std::int32_t end = ReadFirstRecord();
    ReadRecords(end);
    source = nullptr;
    if (file)
        ModelFacade::Instance()->Destroy(file);

    model = Require(ModelFacade::Instance()->NewModel());
    LinkModel();
    // This walks the tables, so it must run before ForgetElements empties them.
    DestroyUnkept();
    tables.ForgetElements();
    Clear();
    // The members are reset so that a later failed load cannot destroy a model the caller already
    // owns.
    Model* loaded = model;
    model = nullptr;
    skeleton = nullptr;
    return loaded;
}

std::int32_t ModelLoader::ReadFirstRecord()
{
    MdlRecord record;
    source->ReadRecord(record, 0);
    if (source->HasFailed())
        throw ModelFileError("the first record is cut short by the end of the file");
    const LoaderPayload payload{record.GetPayload(), record.GetLength()};
    // Filed before the checks, so that a refusal below still releases the block.
    tables.KeepPayload(payload);
    // Computed in 64 bits so a huge length cannot wrap; a 16-byte payload gives 12 + 16 = 28.
    firstRecordEnd = MdlRecord::HeaderLength + static_cast<std::int64_t>(payload.length);
    // This must come before the reads below: the size field ends at 12 + 4 = 16.
    if (payload.length < MdlHeaderPayloadLength)
        throw ModelFileError("the first record is shorter than 16 bytes");
    if (std::memcmp(payload.bytes + MdlTypeOffset, MdlFileType, sizeof MdlFileType) != 0)
        throw ModelFileError("the file type is not \"MDL\"");
    if (std::memcmp(payload.bytes + MdlVersionOffset, MdlFileVersion, sizeof MdlFileVersion) != 0)
        throw FileVersionNotMatchException(FileVersionNotMatchException().SetRequiredVersion("4.0"));
    // Copied out now, because ReleasePayloads gives back the block it is read from.
    const std::uint32_t size = ReadU32(payload.bytes, MdlSizeOffset);
    if (static_cast<std::int64_t>(size) > source->GetFileLength())
        throw ModelFileError("the size field is larger than the file");
    tables.ReleasePayloads();
    return static_cast<std::int32_t>(size);
}

void ModelLoader::ReadRecords(std::int32_t end)
{
    MdlRecord record;
    for (bool first = true;; first = false) {
        const bool reachedEnd = source->ReadRecord(record, end);
        if (source->HasFailed()) {
            // Only the first pass can find an empty remainder: a 28-byte file with a 16-byte first
            // payload ends exactly at firstRecordEnd. This merely picks the clearer message.
            const bool nothingFollows = first && source->GetFileLength() == firstRecordEnd;
            throw ModelFileError(nothingFollows ? "nothing follows the first record"
                                                : "a record is cut short by the end of the file");
        }
        // The record that reaches the end is itself a full record, so it is parsed before the loop
        // stops.
        ParseRecord(record);
        if (reachedEnd)
            return;
    }
}

TextureRef ModelLoader::ResolveTexture(std::uint32_t id) const
{
    // The tables use signed keys, so the unsigned id is converted first: 0xFFFFFFFF looks up key
    // -1.
    auto texture = tables.textures.find(static_cast<std::int32_t>(id));
    return texture != tables.textures.end() ? TextureHandle(texture->second) : RawTextureRef(id);
}

void ModelLoader::ListOnce(const void* element, const char* reason)
{
    // insert reports false when the element is already in the set, which means a second listing.
    if (!listed.insert(element).second)
        throw ModelFileError(reason);
}

// Variants, keyframes and bone keys missing from the kept set are destroyed here, as forgetting
// them would leak them.
void ModelLoader::DestroyUnkept()
{
    ModelFacade* facade = ModelFacade::Instance();
    for (auto& entry : tables.variants)
        if (!kept.count(entry.second))
            facade->Destroy(entry.second);
    for (auto& entry : tables.keyframes)
        if (!kept.count(entry.second))
            facade->Destroy(entry.second);
    for (auto& entry : tables.boneKeys)
        if (!kept.count(entry.second))
            facade->Destroy(entry.second);
    // Emptied at once, so the tables hold no pointers to destroyed elements.
    tables.variants.clear();
    tables.keyframes.clear();
    tables.boneKeys.clear();
}

// Releases payloads but only forgets elements; whoever calls this must have handed them over or
// destroyed them.
void ModelLoader::Clear()
{
    tables.ReleasePayloads();
    tables.ForgetElements();
    boneIndexOf.clear();
    listed.clear();
    kept.clear();
}

void ModelLoader::Abort()
{
    ModelFacade* facade = ModelFacade::Instance();
    // Elements go first, while the tables still list them; Clear below would lose the pointers.
    // The model does not free its elements, so destroying it afterwards frees none twice.
    tables.DestroyElements();
    if (skeleton)
        facade->Destroy(skeleton);
    if (model)
        facade->Destroy(model);
    if (file)
        facade->Destroy(file);
    source = nullptr;
    Clear();
}
