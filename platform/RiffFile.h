#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace platform {

// A four-character code as it is stored: the first character in the lowest byte.
constexpr std::uint32_t FourCC(char a, char b, char c, char d)
{
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(a)) |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(b)) << 8 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(c)) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(d)) << 24;
}

// One chunk: its id, its size, the form type of a "RIFF" or "LIST" chunk and the file
// offset of its contents (for those two, the offset of the form type).
struct RiffChunk {
    std::uint32_t id = 0;
    std::uint32_t size = 0;
    std::uint32_t formType = 0;
    std::uint64_t dataOffset = 0;
    bool created = false;  // made by CreateChunk: its size is written when it is ascended
};

// Direct access to the I/O buffer. Bytes [next, endRead) are file contents not yet consumed;
// a writer stores up to endWrite and marks the buffer dirty.
struct RiffBufferInfo {
    std::uint8_t* next = nullptr;
    std::uint8_t* endRead = nullptr;
    std::uint8_t* endWrite = nullptr;
    bool dirty = false;
};

enum class RiffSearch { None, Chunk, Riff, List };
enum class RiffAdvance { Read, Write };
enum class RiffSeek { Begin, Current, End };

// A buffered RIFF file on disk or on a read-only block of memory.
class RiffFile {
public:
    static constexpr std::size_t BufferSize = 8192;

    // Null when the file cannot be opened. Writing creates (or empties) the file.
    static std::unique_ptr<RiffFile> OpenRead(const char* path);
    static std::unique_ptr<RiffFile> Create(const char* path);
    // Reads the caller's block, which must outlive the file.
    static std::unique_ptr<RiffFile> OpenMemory(const std::uint8_t* data, std::size_t size);

    ~RiffFile();
    RiffFile(const RiffFile&) = delete;
    RiffFile& operator=(const RiffFile&) = delete;

    // Writes what is buffered and closes; false when a write failed.
    bool Close();

    // Reads into chunk the header at the current position, or searches from there for the
    // chunk (Chunk: by id; Riff, List: by form type) inside parent, when given. On success the
    // position is the start of the contents (past the form type of "RIFF" and "LIST").
    bool Descend(RiffChunk& chunk, const RiffChunk* parent, RiffSearch search);
    // Moves past the end of the chunk and its pad byte; a created chunk gets its size written.
    bool Ascend(RiffChunk& chunk);
    // Writes a header at the current position (Riff and List: that id and the form type).
    bool CreateChunk(RiffChunk& chunk, RiffSearch kind);

    // Bytes read (fewer at the end), or -1.
    std::int64_t Read(void* buffer, std::size_t count);
    // Bytes written, or -1.
    std::int64_t Write(const void* data, std::size_t count);
    // The new position, or -1.
    std::int64_t Seek(std::int64_t offset, RiffSeek origin);
    std::uint64_t Position() const { return bufferOffset + cursor; }
    // Length of the file, including what is still buffered.
    std::uint64_t Length();

    void GetInfo(RiffBufferInfo& info);
    void SetInfo(const RiffBufferInfo& info);
    // Writes a dirty buffer and moves the buffer to the current position; for reading it is
    // filled from there. info is taken in first and describes the new buffer afterwards.
    bool Advance(RiffBufferInfo& info, RiffAdvance direction);

private:
    RiffFile() = default;
    bool Flush();
    bool Fill();
    std::int64_t ReadAt(std::uint64_t offset, std::uint8_t* into, std::size_t count);
    bool WriteAt(std::uint64_t offset, const std::uint8_t* from, std::size_t count);
    bool ReadHeader(RiffChunk& chunk);

    std::FILE* file = nullptr;
    const std::uint8_t* memory = nullptr;
    std::size_t memorySize = 0;
    bool writable = false;

    std::vector<std::uint8_t> buffer;
    std::uint64_t bufferOffset = 0;  // file offset of buffer[0]
    std::size_t cursor = 0;          // position inside the buffer
    std::size_t valid = 0;           // bytes of the buffer that hold file contents
    bool dirty = false;
};

}  // namespace platform
