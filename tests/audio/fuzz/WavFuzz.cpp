// Feeds arbitrary bytes to the wave reader as a wave file. An open either succeeds, and then
// every sample byte reads back (twice, in pieces of two sizes), or is refused.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "audio/WaveFileIO.h"

namespace {

const std::string& InputPath()
{
    static const std::string path = "/tmp/wav-fuzz-" + std::to_string(getpid()) + ".wav";
    return path;
}

std::uint64_t ReadAll(WaveFileIO& wave, std::uint32_t piece)
{
    std::vector<std::uint8_t> buffer(piece);
    std::uint64_t total = 0;
    for (;;) {
        std::uint32_t read = 0;
        if (wave.Read(buffer.data(), piece, &read) < 0)
            std::abort();
        if (read == 0)
            return total;
        total += read;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FILE* file = std::fopen(InputPath().c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
        std::abort();
    WaveFileIO wave;
    if (wave.Open(InputPath().c_str(), nullptr, WaveFileIO::ReadMode) < 0)
        return 0;
    const WaveFormat* format = wave.GetFormat();
    if (!format || format->channels == 0 || format->samplesPerSecond == 0 || format->blockAlign == 0)
        std::abort();
    // The size counts only bytes the file holds.
    if (wave.GetSize() > size || ReadAll(wave, 7) != wave.GetSize())
        std::abort();
    if (wave.ResetFile() < 0 || ReadAll(wave, 4096) != wave.GetSize())
        std::abort();
    return 0;
}
