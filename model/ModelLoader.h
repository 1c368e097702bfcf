#pragma once

#include <cstdint>
#include <unordered_set>

#include "app/facade/ModelInterface.h"
#include "model/LoaderTables.h"
#include "model/ModelReader.h"
#include "model/TextureRef.h"

class MdlRecord;
class RecordFile;
class RecordReader;

// Turns one ".mdl" file into a fully linked model: reads every record and files it by kind
// and id, then links the elements into the model in a fixed order. A file that cannot be read
// safely is refused with FileNotMatchException ("MDL"), one of another version with
// FileVersionNotMatchException ("4.0"); a refused or failed load leaves nothing behind.
class ModelLoader : public ModelReader, public ModelInterface {
public:
    ModelLoader() = default;
    ModelLoader(const ModelLoader&) = delete;
    ModelLoader& operator=(const ModelLoader&) = delete;
    ~ModelLoader() override;

    // The caller owns the model and its elements.
    Model* Load(const char* path) override;
    // The same for a file's bytes held in memory.
    Model* LoadBytes(const std::uint8_t* bytes, std::size_t size);

private:
    template <class Open>
    Model* Guarded(Open open);
    Model* LoadFile(const char* path);
    Model* LoadFrom(RecordReader& source);
    // Checks the first record; answers the total size it gives.
    std::int32_t ReadFirstRecord();
    void ReadRecords(std::int32_t end);
    void ParseRecord(MdlRecord& record);
    void ParseElement(std::int16_t kind, std::int32_t id, const LoaderPayload& payload);
    void ParseCompletion(std::int16_t kind, std::int32_t id, const LoaderPayload& payload);

    void LinkModel();
    void LinkVertices();
    void LinkFaces();
    void LinkPolygons();
    void LinkPolygonSwitches();
    void LinkSkeleton();
    void LinkBoneChildren();
    void LinkBoneVertices();
    void LinkAnimations();
    void LinkKeyframe(Keyframe* keyframe, std::int32_t keyframeId);
    void LinkTextures();

    // The texture filed under a file's texture id, as a reference; the raw id when none is.
    TextureRef ResolveTexture(std::uint32_t id) const;
    // Marks an element as listed once; a second listing refuses the file.
    void ListOnce(const void* element, const char* reason);
    // Destroys the listed-kind elements that did not become part of the model.
    void DestroyUnkept();

    void Clear();
    // Undoes a failed load: every element made so far, the tables and the record file.
    void Abort();

    LoaderTables tables;
    RecordFile* file = nullptr;      // the file being read, when the bytes come from one
    RecordReader* source = nullptr;  // where the records come from while they are read
    Model* model = nullptr;
    Skeleton* skeleton = nullptr;
    std::int64_t firstRecordEnd = 0;
    // Bone record id -> bone index while the skeleton is linked.
    std::map<std::int32_t, std::int32_t> boneIndexOf;
    std::unordered_set<const void*> listed;
    std::unordered_set<const void*> kept;
};
