#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/MdlFormat.h"

using Bytes = std::vector<std::uint8_t>;

// A model file assembled record by record, byte for byte, for the loader's tests. The first
// record is "MDL", "4.0" and the total size unless told otherwise.
class RawMdl {
public:
    RawMdl& Type(std::string text);
    RawMdl& Version(std::string text);
    // A fixed size field in place of the file's real length.
    RawMdl& Size(std::uint32_t size);
    // A first-record payload of this many bytes (the fields that fit are kept).
    RawMdl& HeaderLength(std::uint32_t length);

    RawMdl& Add(MdlRecordKind kind, std::int32_t id, Bytes payload);
    RawMdl& AddKind(std::int16_t kind, std::int32_t id, Bytes payload);

    Bytes Build() const;

private:
    std::string type = "MDL";
    std::string version = "4.0";
    bool fixedSize = false;
    std::uint32_t size = 0;
    std::uint32_t headerLength = 16;
    Bytes records;
};

// Payloads of the element and completing records.
Bytes BonePayload(std::int32_t parentId, float x = 0, float y = 0, float z = 0);
Bytes VertexPayload(float x, float y, float z, std::initializer_list<std::int32_t> boneIds = {});
Bytes FacePayload(std::uint32_t textureId = 0);
Bytes PolygonPayload(std::int32_t textureId = 0, std::int32_t responseMode = -1);
Bytes VariantPayload(std::int32_t slot);
Bytes KeyframePayload(std::int32_t index);
Bytes BoneKeyPayload(std::int32_t boneId, float tx = 0);
Bytes TexturePayload(std::uint32_t textureId, std::uint32_t width, std::uint32_t height);
Bytes ListPayload(std::initializer_list<std::int32_t> ids);
Bytes NameBytes(const std::string& name);
Bytes IdPayload(std::int32_t id);
// An f32 count c and then the given floats.
Bytes TexCoordsPayload(float count, std::initializer_list<float> values);

// A folder of its own under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string File(const std::string& name) const { return (path / name).string(); }
    std::string Write(const std::string& name, const Bytes& bytes) const;

private:
    std::filesystem::path path;
};

Bytes ReadAll(const std::string& path);
