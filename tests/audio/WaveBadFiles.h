#pragma once

#include <string>
#include <vector>

#include "tests/audio/WaveBytes.h"

// Byte-built wave files: malformed ones with the reason they are refused for, and sound ones.
struct NamedWave {
    const char* name;
    wavebytes::Bytes file;
    std::string refusal;  // empty for a sound file
};

std::vector<NamedWave> MalformedWaves();
std::vector<NamedWave> SoundWaves();
