#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "audio/AudioResult.h"
#include "audio/WaveFormat.h"
#include "platform/RiffFile.h"

// Reads and writes RIFF wave files: from a file (or a program resource of that name), from
// a caller's block of memory, or into a new file.
class WaveFileIO {
public:
    static constexpr std::uint32_t ReadMode = 1;
    static constexpr std::uint32_t WriteMode = 2;

    WaveFileIO() = default;
    ~WaveFileIO();
    WaveFileIO(const WaveFileIO&) = delete;
    WaveFileIO& operator=(const WaveFileIO&) = delete;

    // Reading (ReadMode): format is ignored. Writing (any other mode): the caller's format,
    // which must outlive the writing.
    AudioResult Open(const char* file, const WaveFormat* format, std::uint32_t mode);
    // The caller's block and format are used in place; only ReadMode is allowed.
    AudioResult OpenFromMemory(const std::uint8_t* data, std::uint32_t size, const WaveFormat* format,
                               std::uint32_t mode);
    AudioResult ReadHeader();
    AudioResult WriteHeader(const WaveFormat* format);
    // Reading: back to the first sample byte. Writing: opens the "data" chunk.
    AudioResult ResetFile();
    AudioResult Read(std::uint8_t* buffer, std::uint32_t count, std::uint32_t* read);
    AudioResult Write(std::uint32_t count, const std::uint8_t* data, std::uint32_t* written);
    AudioResult Close();

    // Sample bytes of the "data" chunk (of those present in the file); 0 for a memory wave.
    std::uint32_t GetSize() const { return size; }
    const WaveFormat* GetFormat() const { return format; }
    // Why the last open of a file was refused; empty after a successful open.
    const char* GetRefusal() const { return refusal; }

private:
    AudioResult ReadFromMemory(std::uint8_t* buffer, std::uint32_t count, std::uint32_t* read);
    AudioResult OpenResource(const char* name);
    AudioResult FinishWriting();
    void ForgetFile();

    const WaveFormat* format = nullptr;
    std::unique_ptr<WaveFormat> ownedFormat;
    std::unique_ptr<platform::RiffFile> handle;
    platform::RiffChunk dataChunk;
    platform::RiffChunk riffChunk;
    std::uint32_t size = 0;
    platform::RiffBufferInfo outInfo;
    std::uint32_t mode = ReadMode;
    bool fromMemory = false;
    const std::uint8_t* memData = nullptr;
    const std::uint8_t* memCursor = nullptr;
    std::uint32_t memSize = 0;
    std::vector<std::uint8_t> resourceCopy;
    const char* refusal = "";
};
