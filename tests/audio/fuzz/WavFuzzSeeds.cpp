// wav-fuzz-seeds DIR: writes the wave fuzz target's seed corpus, sound and malformed waves.
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/audio/WaveBadFiles.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: wav-fuzz-seeds DIR\n");
        return 2;
    }
    int index = 0;
    std::vector<NamedWave> seeds = SoundWaves();
    // Malformed waves go in after the sound ones, so a single index numbers both lists: with 3
    // sound waves, the first malformed one becomes seed-3.wav.
    for (NamedWave& wave : MalformedWaves())
        seeds.push_back(std::move(wave));
    for (const NamedWave& seed : seeds) {
        const std::string path = std::string(argv[1]) + "/seed-" + std::to_string(index++) + ".wav";
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(seed.file.data()), static_cast<std::streamsize>(seed.file.size()));
        // A stream that failed to open ignores the write and stays failed, so this test catches
        // that case too.
        if (!out) {
            std::fprintf(stderr, "wav-fuzz-seeds: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
