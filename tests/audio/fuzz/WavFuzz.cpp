// Feeds arbitrary bytes to the wave reader as a wave twice. Straight from memory: the name is
// no file, so the reader takes the program resource of that name, which this harness defines
// as the input and which is read through the RIFF layer's memory mode. And as a file (one that
// lives in memory), read through the RIFF layer's file mode as the game's waves are. An open
// either succeeds, and then every sample byte reads back (twice, in pieces of two sizes), or
// is refused; both ways must give the same answer.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "audio/WaveFileIO.h"
#include "platform/ProgramResources.h"
#include "tests/support/FuzzInputFile.h"

namespace {

constexpr const char* InputName = "/nonexistent/wav-fuzz/input.wav";

platform::ResourceBytes input;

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

// The size of the wave the reader opens by name (-1 when it refuses it), after checking it.
std::int64_t OpenedSize(const char* name, std::size_t inputSize)
{
    WaveFileIO wave;
    if (wave.Open(name, nullptr, WaveFileIO::ReadMode) < 0)
        return -1;
    const WaveFormat* format = wave.GetFormat();
    if (!format || format->channels == 0 || format->samplesPerSecond == 0 || format->blockAlign == 0)
        std::abort();
    // The size counts only bytes the input holds.
    if (wave.GetSize() > inputSize || ReadAll(wave, 7) != wave.GetSize())
        std::abort();
    if (wave.ResetFile() < 0 || ReadAll(wave, 4096) != wave.GetSize())
        std::abort();
    return wave.GetSize();
}

}  // namespace

// The program's resources, in place of the platform's (it carries none): the input, as a
// resource of type "WAVE".
bool platform::FindProgramResource(const char* name, const char* type, ResourceBytes& out)
{
    out = ResourceBytes{};
    if (!name || !type || std::strcmp(name, InputName) != 0 || std::strcmp(type, "WAVE") != 0)
        return false;
    out = input;
    return true;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzInputFile* file = new FuzzInputFile;
    input = platform::ResourceBytes{data, size};
    const std::int64_t fromMemory = OpenedSize(InputName, size);
    file->Hold(data, size);
    const std::int64_t fromFile = OpenedSize(file->Path(), size);
    if (fromMemory != fromFile) {
        std::fprintf(stderr, "wave bytes from memory: %lld, from the file: %lld (-1: refused)\n",
                     static_cast<long long>(fromMemory), static_cast<long long>(fromFile));
        std::abort();
    }
    return 0;
}
