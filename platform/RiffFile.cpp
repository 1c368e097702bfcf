/*
 * Reads and writes RIFF chunks through one sliding window over a disk file or a memory block. The
 * window starts at bufferOffset, cursor is the place inside it and valid the number of bytes that
 * count; the logical position is bufferOffset plus cursor. Read, Write and Seek move the cursor
 * and slide the window when it runs out, and the chunk methods rest on them. Dirty bytes must be
 * flushed before bufferOffset changes, or they would land at the wrong place. Nested chunks being
 * written are ascended innermost first, because Ascend takes a chunk's size from the current
 * position.
 */
#include "platform/RiffFile.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/FilePath.h"

namespace platform {
namespace {

constexpr std::uint32_t RiffId = FourCC('R', 'I', 'F', 'F');
constexpr std::uint32_t ListId = FourCC('L', 'I', 'S', 'T');

// Builds the value from single bytes, lowest first, so it does not depend on the host's byte order
// and compares directly with FourCC codes. The bytes 24 00 00 00 (hex) give 36.
std::uint32_t ReadU32(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void WriteU32(std::uint8_t* bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The offset just past a chunk and its pad byte.
std::uint64_t ChunkEnd(const RiffChunk& chunk)
{
    // The size does not count the pad byte: 5 bytes at offset 20 end at 26. The sum is 64-bit, so
    // a large size does not wrap.
    return chunk.dataOffset + chunk.size + (chunk.size & 1u);
}

}  // namespace

std::unique_ptr<RiffFile> RiffFile::OpenRead(const char* path)
{
    if (!path)
        return nullptr;
    std::FILE* opened = std::fopen(LocalFilePath(path).c_str(), "rb");
    if (!opened)
        return nullptr;
    std::unique_ptr<RiffFile> riff(new RiffFile);
    riff->file = opened;
    riff->buffer.resize(BufferSize);
    return riff;
}

std::unique_ptr<RiffFile> RiffFile::Create(const char* path)
{
    if (!path)
        return nullptr;
    // The update mode also allows reading, so Fill can load bytes written earlier after a seek
    // back.
    std::FILE* opened = std::fopen(LocalFilePath(path).c_str(), "w+b");
    if (!opened)
        return nullptr;
    std::unique_ptr<RiffFile> riff(new RiffFile);
    riff->file = opened;
    riff->writable = true;
    riff->buffer.resize(BufferSize);
    return riff;
}

std::unique_ptr<RiffFile> RiffFile::OpenMemory(const std::uint8_t* data, std::size_t size)
{
    if (!data && size != 0)
        return nullptr;
    // writable stays false, so Write refuses this file. Reads still copy through the buffer, which
    // lets GetInfo and Advance work as they do on disk.
    std::unique_ptr<RiffFile> riff(new RiffFile);
    riff->memory = data;
    riff->memorySize = size;
    riff->buffer.resize(BufferSize);
    return riff;
}

RiffFile::~RiffFile()
{
    // The result is lost here; a writer that must know whether its last bytes were stored calls
    // Close itself.
    Close();
}

bool RiffFile::Close()
{
    bool ok = Flush();
    if (file) {
        // fclose stands first in the condition so that the file is closed even when the flush
        // failed.
        ok = std::fclose(file) == 0 && ok;
        file = nullptr;
    }
    memory = nullptr;
    memorySize = 0;
    return ok;
}

std::int64_t RiffFile::ReadAt(std::uint64_t offset, std::uint8_t* into, std::size_t count)
{
    if (file) {
        // Seeking before each transfer makes the stream's own position irrelevant, and C requires
        // it when an update stream changes between writing and reading.
        if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()) ||
            fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0)
            return -1;
        const std::size_t got = std::fread(into, 1, count, file);
        // A short count alone only means the end of the file. The error flag is cleared so that it
        // does not make a later short read look like a failure.
        if (got < count && std::ferror(file)) {
            std::clearerr(file);
            return -1;
        }
        return static_cast<std::int64_t>(got);
    }
    if (offset >= memorySize)
        return 0;
    const std::size_t got = std::min<std::uint64_t>(count, memorySize - offset);
    std::memcpy(into, memory + offset, got);
    return static_cast<std::int64_t>(got);
}

bool RiffFile::WriteAt(std::uint64_t offset, const std::uint8_t* from, std::size_t count)
{
    if (!file || !writable)
        return false;
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()) ||
        fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0)
        return false;
    return std::fwrite(from, 1, count, file) == count;
}

bool RiffFile::Flush()
{
    if (!dirty)
        return true;
    // Cleared before the write, so a failed write is reported once and not repeated by the next
    // Flush or by Close.
    dirty = false;
    return WriteAt(bufferOffset, buffer.data(), valid);
}

bool RiffFile::Fill()
{
    if (!Flush())
        return false;
    // The window moves to the logical position, which stays the same because cursor drops to zero
    // by the same amount.
    bufferOffset += cursor;
    cursor = 0;
    valid = 0;
    const std::int64_t got = ReadAt(bufferOffset, buffer.data(), buffer.size());
    if (got < 0)
        return false;
    valid = static_cast<std::size_t>(got);
    return true;
}

std::int64_t RiffFile::Read(void* into, std::size_t count)
{
    if (!file && !memory && memorySize == 0)
        return -1;
    auto* out = static_cast<std::uint8_t*>(into);
    std::size_t done = 0;
    while (done < count) {
        if (cursor >= valid) {
            if (!Fill())
                return -1;
            // A fill that brings nothing is the end of the data; the bytes copied so far are
            // returned.
            if (valid == 0)
                break;
        }
        const std::size_t step = std::min(count - done, valid - cursor);
        std::memcpy(out + done, buffer.data() + cursor, step);
        cursor += step;
        done += step;
    }
    return static_cast<std::int64_t>(done);
}

std::int64_t RiffFile::Write(const void* data, std::size_t count)
{
    if (!writable)
        return -1;
    const auto* in = static_cast<const std::uint8_t*>(data);
    std::size_t done = 0;
    while (done < count) {
        // The window is full: its bytes go out and an empty one starts right behind it, without
        // reading what the file holds there.
        if (cursor == buffer.size()) {
            if (!Flush())
                return -1;
            bufferOffset += cursor;
            cursor = 0;
            valid = 0;
        }
        const std::size_t step = std::min(count - done, buffer.size() - cursor);
        std::memcpy(buffer.data() + cursor, in + done, step);
        cursor += step;
        done += step;
        // Overwriting inside the window keeps the bytes after the cursor. In a fresh window only
        // the written bytes count, so Flush leaves the file beyond them alone.
        valid = std::max(valid, cursor);
        dirty = true;
    }
    return static_cast<std::int64_t>(done);
}

std::uint64_t RiffFile::Length()
{
    std::uint64_t length = memorySize;
    if (file && fseeko(file, 0, SEEK_END) == 0) {
        const off_t end = ftello(file);
        length = end > 0 ? static_cast<std::uint64_t>(end) : 0;
    }
    // Buffered bytes may reach past the end of the disk file: with 8192 bytes on disk and 100 more
    // in the next window the length is 8292.
    return std::max<std::uint64_t>(length, bufferOffset + valid);
}

std::int64_t RiffFile::Seek(std::int64_t offset, RiffSeek origin)
{
    std::int64_t base = 0;
    if (origin == RiffSeek::Current)
        base = static_cast<std::int64_t>(Position());
    else if (origin == RiffSeek::End)
        base = static_cast<std::int64_t>(Length());
    // Refuses a target before the start, such as -12 from position 10, and a sum too large for 64
    // bits.
    if ((offset < 0 && base < -offset) || (offset > 0 && base > std::numeric_limits<std::int64_t>::max() - offset))
        return -1;
    const auto target = static_cast<std::uint64_t>(base + offset);
    // Inside the window only the cursor moves and dirty bytes stay buffered. The end counts as
    // inside, so a writer can return there and go on appending.
    if (target >= bufferOffset && target <= bufferOffset + valid) {
        cursor = static_cast<std::size_t>(target - bufferOffset);
        return static_cast<std::int64_t>(target);
    }
    if (!Flush())
        return -1;
    bufferOffset = target;
    cursor = 0;
    valid = 0;
    return static_cast<std::int64_t>(target);
}

bool RiffFile::ReadHeader(RiffChunk& chunk)
{
    const std::uint64_t start = Position();
    std::uint8_t header[8];
    if (Read(header, sizeof header) != static_cast<std::int64_t>(sizeof header))
        return false;
    // Filled in a local first, so the caller's chunk keeps its search key when the header or form
    // type cannot be read in full.
    RiffChunk found;
    found.id = ReadU32(header);
    found.size = ReadU32(header + 4);
    found.dataOffset = start + 8;
    if (found.id == RiffId || found.id == ListId) {
        std::uint8_t form[4];
        if (Read(form, sizeof form) != static_cast<std::int64_t>(sizeof form))
            return false;
        found.formType = ReadU32(form);
    }
    chunk = found;
    return true;
}

bool RiffFile::Descend(RiffChunk& chunk, const RiffChunk* parent, RiffSearch search)
{
    // A parent at dataOffset 8 with size 36 ends at 44, so a child header may start at 36 at the
    // latest. Without a parent the search ends when no full header can be read.
    const std::uint64_t limit =
        parent ? parent->dataOffset + parent->size : std::numeric_limits<std::uint64_t>::max();
    for (;;) {
        if (Position() + 8 > limit)
            return false;
        RiffChunk found;
        if (!ReadHeader(found))
            return false;
        const bool match = search == RiffSearch::None ||
                           (search == RiffSearch::Chunk && found.id == chunk.id) ||
                           (search == RiffSearch::Riff && found.id == RiffId && found.formType == chunk.formType) ||
                           (search == RiffSearch::List && found.id == ListId && found.formType == chunk.formType);
        if (match) {
            chunk = found;
            return true;
        }
        // Skips the whole chunk, including what a RIFF or LIST contains, so the search stays on
        // one level. A failed search leaves the position where it stopped.
        if (Seek(static_cast<std::int64_t>(ChunkEnd(found)), RiffSeek::Begin) < 0)
            return false;
    }
}

bool RiffFile::Ascend(RiffChunk& chunk)
{
    if (chunk.created) {
        // The position must be at the end of the contents now. For RIFF and LIST the size includes
        // the form type, as dataOffset lies before it.
        const std::uint64_t end = Position();
        if (end < chunk.dataOffset || end - chunk.dataOffset > std::numeric_limits<std::uint32_t>::max())
            return false;
        const auto size = static_cast<std::uint32_t>(end - chunk.dataOffset);
        // The pad goes out while the position is still at the end. Contents from 20 to 25 give
        // size 5, a zero at 25 and the size stored at 16.
        if (size & 1u) {
            const std::uint8_t pad = 0;
            if (Write(&pad, 1) != 1)
                return false;
        }
        std::uint8_t bytes[4];
        WriteU32(bytes, size);
        if (Seek(static_cast<std::int64_t>(chunk.dataOffset - 4), RiffSeek::Begin) < 0 || Write(bytes, 4) != 4)
            return false;
        chunk.size = size;
        // A second Ascend then only moves past the chunk and does not measure it again.
        chunk.created = false;
    }
    return Seek(static_cast<std::int64_t>(ChunkEnd(chunk)), RiffSeek::Begin) >= 0;
}

bool RiffFile::CreateChunk(RiffChunk& chunk, RiffSearch kind)
{
    if (!writable)
        return false;
    if (kind == RiffSearch::Riff)
        chunk.id = RiffId;
    else if (kind == RiffSearch::List)
        chunk.id = ListId;
    const bool hasForm = kind == RiffSearch::Riff || kind == RiffSearch::List;
    std::uint8_t header[12];
    WriteU32(header, chunk.id);
    // Whatever size the caller set holds the place until Ascend overwrites it.
    WriteU32(header + 4, chunk.size);
    WriteU32(header + 8, chunk.formType);
    const std::size_t length = hasForm ? 12 : 8;
    const std::uint64_t start = Position();
    if (Write(header, length) != static_cast<std::int64_t>(length))
        return false;
    // For RIFF and LIST this is the form type, 4 bytes before the new position; with nothing
    // added, such a chunk gets size 4.
    chunk.dataOffset = start + 8;
    chunk.created = true;
    return true;
}

void RiffFile::GetInfo(RiffBufferInfo& info)
{
    // The pointers lead into the live buffer. They go stale once a read, write or seek moves the
    // cursor or the window.
    info.next = buffer.data() + cursor;
    info.endRead = buffer.data() + valid;
    info.endWrite = buffer.data() + buffer.size();
    info.dirty = dirty;
}

void RiffFile::SetInfo(const RiffBufferInfo& info)
{
    const std::uint8_t* start = buffer.data();
    // A pointer outside the buffer is ignored and the cursor stays.
    if (info.next >= start && info.next <= start + buffer.size())
        cursor = static_cast<std::size_t>(info.next - start);
    if (info.dirty) {
        if (!writable)
            return;
        dirty = true;
        // Counts the bytes the caller stored directly: 100 bytes put into an empty window make
        // valid 100, which is what Flush writes.
        valid = std::max(valid, cursor);
    }
}

bool RiffFile::Advance(RiffBufferInfo& info, RiffAdvance direction)
{
    SetInfo(info);
    bool ok = Flush();
    // If the flush fails the window stays in place. For writing, the new window starts empty and
    // nothing is read from the file.
    if (ok) {
        bufferOffset += cursor;
        cursor = 0;
        valid = 0;
        if (direction == RiffAdvance::Read) {
            const std::int64_t got = ReadAt(bufferOffset, buffer.data(), buffer.size());
            ok = got >= 0;
            valid = ok ? static_cast<std::size_t>(got) : 0;
        }
    }
    GetInfo(info);
    return ok;
}

}  // namespace platform
