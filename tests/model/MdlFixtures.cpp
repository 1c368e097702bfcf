/*
 * Assembles model files byte by byte for tests, and gives them temporary folders to live in.
 * RawMdl appends each record to one buffer as it is added, and Build() puts the first record in
 * front once the total length is known. The payload functions lay out fields at fixed offsets and
 * check nothing, so a test can produce inconsistent data on purpose.
 */
#include "tests/model/MdlFixtures.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "model/LittleEndian.h"
#include "model/PayloadBuilder.h"

namespace {

// Low byte first: 0x1234 becomes 0x34, 0x12.
void Put16(Bytes& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(Bytes& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A record is a 12-byte header and its payload: kind (2 bytes), zero (2), payload length (4), id
// (4). The length excludes the header, so an empty payload still takes 12 bytes.
void PutRecord(Bytes& out, std::int16_t kind, std::int32_t id, const Bytes& payload)
{
    Put16(out, static_cast<std::uint16_t>(kind));
    Put16(out, 0);
    Put32(out, static_cast<std::uint32_t>(payload.size()));
    Put32(out, static_cast<std::uint32_t>(id));
    out.insert(out.end(), payload.begin(), payload.end());
}

}  // namespace

RawMdl& RawMdl::Type(std::string text)
{
    type = std::move(text);
    return *this;
}

RawMdl& RawMdl::Version(std::string text)
{
    version = std::move(text);
    return *this;
}

RawMdl& RawMdl::Size(std::uint32_t value)
{
    fixedSize = true;
    size = value;
    return *this;
}

RawMdl& RawMdl::HeaderLength(std::uint32_t length)
{
    headerLength = length;
    return *this;
}

RawMdl& RawMdl::Add(MdlRecordKind kind, std::int32_t id, Bytes payload)
{
    return AddKind(static_cast<std::int16_t>(kind), id, std::move(payload));
}

RawMdl& RawMdl::AddKind(std::int16_t kind, std::int32_t id, Bytes payload)
{
    PutRecord(records, kind, id, payload);
    return *this;
}

Bytes RawMdl::Build() const
{
    // Texts shorter than four characters are padded with zeros, and longer ones are cut to four so
    // they can't spill into the next field.
    Bytes header(16, 0);
    for (std::size_t i = 0; i < type.size() && i < 4; ++i)
        header[i] = static_cast<std::uint8_t>(type[i]);
    for (std::size_t i = 0; i < version.size() && i < 4; ++i)
        header[4 + i] = static_cast<std::uint8_t>(version[i]);
    // The resize comes after the texts are written, so a length of 12 keeps both texts and loses
    // only the size field; the check below then skips writing it.
    header.resize(headerLength, 0);
    // Counts the first record's own header too: with no other records and the usual 16-byte
    // payload it is 12 + 16 = 28.
    const std::uint32_t total = static_cast<std::uint32_t>(12 + header.size() + records.size());
    if (header.size() >= 16)
        WriteU32(header.data(), 12, fixedSize ? size : total);
    Bytes file;
    PutRecord(file, 0, 0, header);
    file.insert(file.end(), records.begin(), records.end());
    return file;
}

Bytes BonePayload(std::int32_t parentId, float x, float y, float z)
{
    return PayloadBuilder(24).I32(4, 77).I32(8, parentId).F32(12, x).F32(16, y).F32(20, z).Get();
}

Bytes VertexPayload(float x, float y, float z, std::initializer_list<std::int32_t> boneIds)
{
    PayloadBuilder payload(60);
    payload.F32(0, x).F32(4, y).F32(8, z).F32(12, 1);
    // -1 marks a bone slot as unused. The ids given then overwrite slots from the front, each with
    // weight 0.5. Pass at most four: a fifth id would land at 28 + 16 = 44, on the first weight.
    for (int i = 0; i < 4; ++i)
        payload.I32(28 + 4 * i, -1);
    int slot = 0;
    for (std::int32_t id : boneIds) {
        payload.I32(28 + 4 * slot, id).F32(44 + 4 * slot, 0.5f);
        ++slot;
    }
    return payload.Get();
}

Bytes FacePayload(std::uint32_t textureId)
{
    return PayloadBuilder(72).F32(16, 0.25f).F32(20, 0.5f).F32(24, 0.75f).F32(28, 1).U32(32, textureId).Get();
}

Bytes PolygonPayload(std::int32_t textureId, std::int32_t responseMode)
{
    return PayloadBuilder(64).F32(12, 0.1f).F32(16, 0.2f).F32(20, 0.3f).F32(24, 1).I32(28, textureId)
        .I32(60, responseMode).Get();
}

Bytes VariantPayload(std::int32_t slot)
{
    return PayloadBuilder(12).I32(4, slot).Get();
}

Bytes KeyframePayload(std::int32_t index)
{
    return PayloadBuilder(20).I32(8, index).Get();
}

Bytes BoneKeyPayload(std::int32_t boneId, float tx)
{
    return PayloadBuilder(48).I32(4, boneId).F32(8, tx).F32(32, 1).F32(36, 1).F32(40, 1).F32(44, 1).Get();
}

Bytes TexturePayload(std::uint32_t textureId, std::uint32_t width, std::uint32_t height)
{
    return PayloadBuilder(20).U32(0, textureId).U32(12, width).U32(16, height).Get();
}

Bytes ListPayload(std::initializer_list<std::int32_t> ids)
{
    return CountedListPayload(std::vector<std::int32_t>(ids));
}

Bytes NameBytes(const std::string& name)
{
    return NamePayload(name);
}

Bytes IdPayload(std::int32_t id)
{
    return PayloadBuilder().I32(0, id).Get();
}

// The count is written as given and never compared with the values, so the two can disagree.
Bytes TexCoordsPayload(float count, std::initializer_list<float> values)
{
    PayloadBuilder payload;
    payload.F32(0, count);
    std::size_t offset = 4;
    for (float value : values) {
        payload.F32(offset, value);
        offset += 4;
    }
    return payload.Get();
}

TempDir::TempDir()
{
    // The process id separates test programs running at once, and the counter separates folders
    // within one process, even across threads.
    static std::atomic<int> counter{0};
    path = std::filesystem::temp_directory_path() /
           ("brawler-model-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path);
}

TempDir::~TempDir()
{
    // With an error code, a failed removal is reported there instead of thrown; an exception
    // leaving a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::string TempDir::Write(const std::string& name, const Bytes& bytes) const
{
    const std::string file = File(name);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file;
}

Bytes ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators take raw bytes, whitespace included. A file that can't be opened
    // yields an empty result.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
