#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

// Decodes an mp3 file to interleaved 16-bit samples, gapless (encoder delay and padding
// removed).
class Mp3Decoder {
public:
    // Null when the file cannot be opened or yields no samples.
    static std::unique_ptr<Mp3Decoder> Open(const char* path);
    ~Mp3Decoder();
    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;

    std::uint16_t Channels() const { return channels; }
    std::uint32_t SamplesPerSecond() const { return rate; }
    // Fills up to count samples (not frames); 0 at the end or on a decoding error.
    std::size_t Read(std::int16_t* into, std::size_t count);
    bool Rewind();

private:
    Mp3Decoder() = default;

    void* handle = nullptr;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
};

}  // namespace platform
