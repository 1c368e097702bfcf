/*
 * Reads and writes wave files through a platform RIFF handle, and also reads plain sample bytes
 * from memory. Open parses or writes the header and then calls ResetFile, which positions the
 * handle at the samples, so Read and Write need a successful open first. Reading uses
 * dataChunk.size as the count of bytes still left, while writing keeps its place in outInfo until
 * Close hands over to FinishWriting. For several failures, refusal holds a text that tells why the
 * file was turned down.
 */
#include "audio/WaveFileIO.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/ProgramResources.h"

using platform::FourCC;
using platform::RiffAdvance;
using platform::RiffChunk;
using platform::RiffSearch;
using platform::RiffSeek;

namespace {

constexpr std::uint32_t WaveForm = FourCC('W', 'A', 'V', 'E');
constexpr std::uint32_t RiffId = FourCC('R', 'I', 'F', 'F');
constexpr std::uint32_t FormatId = FourCC('f', 'm', 't', ' ');
constexpr std::uint32_t FactId = FourCC('f', 'a', 'c', 't');
constexpr std::uint32_t DataId = FourCC('d', 'a', 't', 'a');
constexpr std::uint32_t FormatBytes = 16;

// The low byte comes first, whatever the byte order of the machine: the bytes 0x44 0xAC give
// 0xAC44, which is 44100.
std::uint16_t U16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::uint32_t U32(const std::uint8_t* p)
{
    // Each byte is widened to unsigned before the shift, because a plain byte becomes a signed int
    // and a top byte of 0x80 or more would be shifted into its sign bit.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void Put16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::uint8_t* p, std::uint32_t v)
{
    // The shifts are 0, 8, 16 and 24, so U32 reads back what was stored: 44100 becomes 0x44 0xAC
    // 0x00 0x00.
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Needs at least FormatBytes readable bytes. Taking the fields one by one keeps the result
// independent of how the compiler lays out WaveFormat; the extension is left for ReadHeader to
// add.
WaveFormat ParseFormat(const std::uint8_t* bytes)
{
    WaveFormat format;
    format.formatTag = U16(bytes);
    format.channels = U16(bytes + 2);
    format.samplesPerSecond = U32(bytes + 4);
    format.averageBytesPerSecond = U32(bytes + 8);
    format.blockAlign = U16(bytes + 12);
    format.bitsPerSample = U16(bytes + 14);
    return format;
}

}  // namespace

WaveFileIO::~WaveFileIO()
{
    // Close completes a file that is being written; its result is lost here, so a caller who needs
    // to know about a failure calls Close first.
    Close();
    ForgetFile();
}

void WaveFileIO::ForgetFile()
{
    // The handle goes before the bytes, since it may have been opened on resourceCopy.
    handle.reset();
    resourceCopy.clear();
    resourceCopy.shrink_to_fit();
}

// A file being written has to be closed before the object is opened again, because ForgetFile
// drops the handle without passing through FinishWriting. When reading, given is ignored and the
// format comes from the file.
AudioResult WaveFileIO::Open(const char* file, const WaveFormat* given, std::uint32_t openMode)
{
    ForgetFile();
    mode = openMode;
    fromMemory = false;
    memData = memCursor = nullptr;
    memSize = 0;
    size = 0;
    refusal = "";
    if (mode == ReadMode) {
        if (!file) {
            refusal = "no file name";
            return audio_result::InvalidArgument;
        }
        ownedFormat.reset();
        format = nullptr;
        handle = platform::RiffFile::OpenRead(file);
        // A file on disk comes first; if none can be opened, the same name is looked up among the
        // program's resources.
        if (!handle && OpenResource(file) < 0) {
            refusal = "the file cannot be opened";
            return audio_result::Fail;
        }
        if (const AudioResult header = ReadHeader(); header < 0) {
            ForgetFile();
            return header;
        }
        const AudioResult reset = ResetFile();
        // The size is taken after ResetFile, which has by then cut a claimed data size down to the
        // bytes present.
        if (Succeeded(reset))
            size = dataChunk.size;
        else
            ForgetFile();
        return reset;
    }
    if (!file || !given)
        return audio_result::InvalidArgument;
    handle = platform::RiffFile::Create(file);
    if (!handle) {
        refusal = "the file cannot be created";
        return audio_result::Fail;
    }
    if (const AudioResult header = WriteHeader(given); header < 0) {
        ForgetFile();
        return header;
    }
    const AudioResult reset = ResetFile();
    if (reset < 0)
        ForgetFile();
    return reset;
}

AudioResult WaveFileIO::OpenResource(const char* name)
{
    platform::ResourceBytes resource;
    if (!platform::FindProgramResource(name, "WAVE", resource) && !platform::FindProgramResource(name, "WAV", resource))
        return audio_result::Fail;
    if (!resource.data)
        return audio_result::Fail;
    // The copy is a member so that the bytes last as long as the handle opened on them.
    resourceCopy.assign(resource.data, resource.data + resource.size);
    handle = platform::RiffFile::OpenMemory(resourceCopy.data(), resourceCopy.size());
    return handle ? audio_result::Ok : audio_result::Fail;
}

// The bytes are taken as bare samples with no header to parse. Neither they nor the format are
// copied, so both must outlive their use here. Null data with zero bytes is accepted, but a later
// read then answers NotOpen.
AudioResult WaveFileIO::OpenFromMemory(const std::uint8_t* data, std::uint32_t bytes, const WaveFormat* given,
                                       std::uint32_t openMode)
{
    if (openMode != ReadMode)
        return audio_result::NotImplemented;
    if (!data && bytes != 0)
        return audio_result::InvalidArgument;
    ForgetFile();
    ownedFormat.reset();
    mode = openMode;
    format = given;
    memData = memCursor = data;
    memSize = bytes;
    fromMemory = true;
    size = 0;
    return audio_result::Ok;
}

AudioResult WaveFileIO::ReadHeader()
{
    if (!handle)
        return audio_result::NotOpen;
    // Without a search the very first chunk has to be the RIFF chunk; a file with anything before
    // it is refused.
    if (handle->Seek(0, RiffSeek::Begin) < 0 || !handle->Descend(riffChunk, nullptr, RiffSearch::None) ||
        riffChunk.id != RiffId || riffChunk.formType != WaveForm) {
        refusal = "not a RIFF WAVE file";
        return audio_result::Fail;
    }

    RiffChunk formatChunk;
    formatChunk.id = FormatId;
    // The reason is set before the step that may fail, so that the plain returns below need not
    // set it. It is cleared once the header has passed.
    refusal = "no \"fmt \" chunk of at least 16 bytes";
    if (!handle->Descend(formatChunk, &riffChunk, RiffSearch::Chunk) || formatChunk.size < FormatBytes)
        return audio_result::Fail;
    // From here a read that comes back short means the file ends inside the chunk.
    const char* const cutShort = "the \"fmt \" chunk is cut short";
    refusal = cutShort;
    std::uint8_t bytes[FormatBytes];
    if (handle->Read(bytes, FormatBytes) != FormatBytes)
        return audio_result::Fail;
    auto parsed = std::make_unique<WaveFormat>(ParseFormat(bytes));
    // The extension's length is read only when the chunk holds it; its bytes must lie inside.
    if (!parsed->IsPcm() && formatChunk.size >= FormatBytes + 2) {
        std::uint8_t count[2];
        if (handle->Read(count, 2) != 2)
            return audio_result::Fail;
        const std::uint16_t extraBytes = U16(count);
        // The subtraction cannot wrap, because the chunk is known to hold at least 18 bytes. A
        // chunk of 50 bytes leaves room for 32: an extension of 32 passes and one of 33 is
        // refused.
        if (extraBytes > formatChunk.size - (FormatBytes + 2)) {
            refusal = "the format's extension does not fit its chunk";
            return audio_result::Fail;
        }
        parsed->extra.resize(extraBytes);
        if (handle->Read(parsed->extra.data(), extraBytes) != extraBytes)
            return audio_result::Fail;
    }
    if (parsed->channels == 0 || parsed->samplesPerSecond == 0 || parsed->blockAlign == 0) {
        refusal = "the format has no channels, rate or block align";
        return audio_result::Fail;
    }
    refusal = cutShort;
    if (!handle->Ascend(formatChunk))
        return audio_result::Fail;
    refusal = "";
    // The format is handed over after the last check, so a refused header leaves it null, as Open
    // had set it.
    ownedFormat = std::move(parsed);
    format = ownedFormat.get();
    return audio_result::Ok;
}

// Writes the format and fact chunks and leaves the RIFF chunk open, so that the data chunk made by
// ResetFile falls inside it. The format pointer is kept, not copied, and must stay valid while the
// format is in use.
AudioResult WaveFileIO::WriteHeader(const WaveFormat* given)
{
    if (!handle)
        return audio_result::NotOpen;
    // The extension's length is stored in 16 bits, so a longer extension is refused rather than
    // cut.
    if (!given || given->extra.size() > std::numeric_limits<std::uint16_t>::max())
        return audio_result::InvalidArgument;
    format = given;
    riffChunk = RiffChunk{};
    riffChunk.formType = WaveForm;
    if (!handle->CreateChunk(riffChunk, RiffSearch::Riff))
        return audio_result::Fail;

    RiffChunk formatChunk;
    formatChunk.id = FormatId;
    std::vector<std::uint8_t> bytes(FormatBytes);
    Put16(&bytes[0], given->formatTag);
    Put16(&bytes[2], given->channels);
    Put32(&bytes[4], given->samplesPerSecond);
    Put32(&bytes[8], given->averageBytesPerSecond);
    Put16(&bytes[12], given->blockAlign);
    Put16(&bytes[14], given->bitsPerSample);
    // A PCM format ends after its 16 bytes. Another format adds a two-byte length and the
    // extension, so one with 32 extra bytes takes 50.
    if (!given->IsPcm()) {
        bytes.resize(FormatBytes + 2);
        Put16(&bytes[16], static_cast<std::uint16_t>(given->extra.size()));
        bytes.insert(bytes.end(), given->extra.begin(), given->extra.end());
    }
    if (!handle->CreateChunk(formatChunk, RiffSearch::None) ||
        handle->Write(bytes.data(), bytes.size()) != static_cast<std::int64_t>(bytes.size()) ||
        !handle->Ascend(formatChunk))
        return audio_result::Fail;

    RiffChunk factChunk;
    factChunk.id = FactId;
    std::uint8_t unknownCount[4];
    // These four bytes hold the place of the count until FinishWriting overwrites them.
    Put32(unknownCount, 0xFFFFFFFFu);
    if (!handle->CreateChunk(factChunk, RiffSearch::None) || handle->Write(unknownCount, 4) != 4 ||
        !handle->Ascend(factChunk))
        return audio_result::Fail;
    return audio_result::Ok;
}

// For reading, this may be called as often as needed and makes the whole data readable again. For
// writing, it creates the data chunk, so the one call made by Open is enough and another would
// start a further chunk.
AudioResult WaveFileIO::ResetFile()
{
    if (fromMemory) {
        memCursor = memData;
        return audio_result::Ok;
    }
    if (!handle)
        return audio_result::NotOpen;
    if (mode == ReadMode) {
        // The form type fills the first four bytes of the RIFF chunk's data. Skipping it lands on
        // the first inner chunk, so the search finds the data chunk whatever chunks come before
        // it.
        if (handle->Seek(static_cast<std::int64_t>(riffChunk.dataOffset + 4), RiffSeek::Begin) < 0)
            return audio_result::Fail;
        dataChunk = RiffChunk{};
        dataChunk.id = DataId;
        if (!handle->Descend(dataChunk, &riffChunk, RiffSearch::Chunk)) {
            refusal = "no \"data\" chunk";
            return audio_result::Fail;
        }
        // A claimed size beyond the end of the file counts only the bytes really there.
        const std::uint64_t length = handle->Length();
        // If the data starts at 44 in a file of 1044 bytes and claims 4000, 1000 are present and
        // the size becomes 1000. An offset at or past the end gives 0 instead of wrapping below
        // zero.
        const std::uint64_t present = length > dataChunk.dataOffset ? length - dataChunk.dataOffset : 0;
        dataChunk.size = static_cast<std::uint32_t>(std::min<std::uint64_t>(dataChunk.size, present));
        return audio_result::Ok;
    }
    dataChunk = RiffChunk{};
    dataChunk.id = DataId;
    if (!handle->CreateChunk(dataChunk, RiffSearch::None))
        return audio_result::Fail;
    // Write fills the handle's buffer directly through this copy of its pointers, which has to be
    // handed back before the handle is used for anything else.
    handle->GetInfo(outInfo);
    return audio_result::Ok;
}

AudioResult WaveFileIO::ReadFromMemory(std::uint8_t* buffer, std::uint32_t count, std::uint32_t* read)
{
    if (!memCursor)
        return audio_result::NotOpen;
    // With 1000 bytes and the cursor at 900, a request for 300 is cut to 100. At the end the
    // answer is still Ok, with a count of 0, and a null buffer is accepted because nothing is
    // copied.
    const auto left = static_cast<std::uint32_t>(memData + memSize - memCursor);
    count = std::min(count, left);
    if (count > 0) {
        if (!buffer)
            return audio_result::InvalidArgument;
        std::memcpy(buffer, memCursor, count);
    }
    memCursor += count;
    if (read)
        *read = count;
    return audio_result::Ok;
}

AudioResult WaveFileIO::Read(std::uint8_t* buffer, std::uint32_t count, std::uint32_t* read)
{
    if (fromMemory)
        return ReadFromMemory(buffer, count, read);
    if (!handle)
        return audio_result::NotOpen;
    if (!buffer || !read)
        return audio_result::InvalidArgument;
    *read = 0;
    // A request beyond the end of the data is shortened, and once nothing is left the answer is Ok
    // with 0 bytes. This limit also keeps chunks that follow the data from being read as samples.
    count = std::min(count, dataChunk.size);
    dataChunk.size -= count;

    platform::RiffBufferInfo info;
    handle->GetInfo(info);
    std::uint32_t copied = 0;
    while (copied < count) {
        // The handle's buffer is used up, so the next part is fetched. If it is still empty after
        // that, the file ended before the promised bytes came and the read fails with a count of
        // 0.
        if (info.next == info.endRead) {
            if (!handle->Advance(info, RiffAdvance::Read) || info.next == info.endRead) {
                handle->SetInfo(info);
                return audio_result::Fail;
            }
        }
        const auto step = std::min<std::uint32_t>(count - copied, static_cast<std::uint32_t>(info.endRead - info.next));
        std::memcpy(buffer + copied, info.next, step);
        info.next += step;
        copied += step;
    }
    // Hands the moved pointers back, so that the next Read goes on behind the bytes just copied.
    handle->SetInfo(info);
    *read = count;
    return audio_result::Ok;
}

AudioResult WaveFileIO::Write(std::uint32_t count, const std::uint8_t* data, std::uint32_t* written)
{
    if (fromMemory)
        return audio_result::NotImplemented;
    if (!handle)
        return audio_result::NotOpen;
    if (mode == ReadMode)
        return audio_result::NotImplemented;
    if (!data || !written)
        return audio_result::InvalidArgument;
    *written = 0;
    std::uint32_t stored = 0;
    while (stored < count) {
        if (outInfo.next == outInfo.endWrite) {
            // The full buffer is marked as changed before moving on, so that its bytes are stored
            // and not dropped.
            outInfo.dirty = true;
            if (!handle->Advance(outInfo, RiffAdvance::Write))
                return audio_result::Fail;
        }
        const auto step =
            std::min<std::uint32_t>(count - stored, static_cast<std::uint32_t>(outInfo.endWrite - outInfo.next));
        std::memcpy(outInfo.next, data + stored, step);
        outInfo.next += step;
        // The count is passed on after each step, so after a failure the caller knows how many
        // bytes were taken.
        stored += step;
        *written = stored;
    }
    return audio_result::Ok;
}

// Needs an open handle, which Close checks. The pointers go back first so that the last, partly
// filled buffer counts; then the data chunk is closed before the RIFF chunk that contains it. The
// fact chunk can be revisited after that, since the file has to be searched again from its start.
AudioResult WaveFileIO::FinishWriting()
{
    outInfo.dirty = true;
    handle->SetInfo(outInfo);
    if (!handle->Ascend(dataChunk) || !handle->Ascend(riffChunk))
        return audio_result::Fail;
    if (handle->Seek(0, RiffSeek::Begin) < 0 || !handle->Descend(riffChunk, nullptr, RiffSearch::None))
        return audio_result::Fail;
    RiffChunk factChunk;
    factChunk.id = FactId;
    // A file in which no fact chunk is found is still finished normally.
    if (handle->Descend(factChunk, &riffChunk, RiffSearch::Chunk)) {
        const std::uint8_t zero[4] = {0, 0, 0, 0};
        if (handle->Write(zero, 4) != 4 || !handle->Ascend(factChunk))
            return audio_result::Fail;
    }
    if (!handle->Ascend(riffChunk) || !handle->Close())
        return audio_result::Fail;
    handle.reset();
    return audio_result::Ok;
}

// After reading, the parsed format is kept, and bytes given to OpenFromMemory stay readable. After
// writing, a successful Close releases the handle, so a second one answers NotOpen.
AudioResult WaveFileIO::Close()
{
    if (mode == ReadMode) {
        ForgetFile();
        return audio_result::Ok;
    }
    if (!handle)
        return audio_result::NotOpen;
    return FinishWriting();
}
