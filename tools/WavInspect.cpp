// wav-inspect FILE: the format, sample bytes and length of a wave file, or why it is refused.
#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "audio/WaveFileIO.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: wav-inspect FILE\n");
        return 2;
    }
    WaveFileIO wave;
    if (wave.Open(argv[1], nullptr, WaveFileIO::ReadMode) < 0) {
        std::fprintf(stderr, "wav-inspect: %s: refused: %s\n", argv[1], wave.GetRefusal());
        return 1;
    }
    const WaveFormat& format = *wave.GetFormat();
    const std::uint32_t bytes = wave.GetSize();
    std::printf("%s\n", argv[1]);
    std::printf("format tag: %u%s\n", static_cast<unsigned>(format.formatTag), format.IsPcm() ? " (PCM)" : "");
    std::printf("channels: %u\n", static_cast<unsigned>(format.channels));
    std::printf("samples per second: %" PRIu32 "\n", format.samplesPerSecond);
    std::printf("bits per sample: %u\n", static_cast<unsigned>(format.bitsPerSample));
    std::printf("block align: %u\n", static_cast<unsigned>(format.blockAlign));
    if (!format.extra.empty())
        std::printf("extra format bytes: %zu\n", format.extra.size());
    std::printf("sample bytes: %" PRIu32 "\n", bytes);
    // PCM by whole frames at the sample rate; other formats by their average byte rate.
    if (format.IsPcm()) {
        const std::uint64_t frames = bytes / format.blockAlign;
        std::printf("length: %" PRIu64 " ms\n", frames * 1000 / format.samplesPerSecond);
    } else if (format.averageBytesPerSecond != 0) {
        std::printf("length: %" PRIu64 " ms\n", std::uint64_t{bytes} * 1000 / format.averageBytesPerSecond);
    } else {
        std::printf("length: unknown\n");
    }
    return 0;
}
