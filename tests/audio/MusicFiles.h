#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Mp3 files made at test time with the lame encoder from a generated tone.
namespace musicfiles {

// Encodes frames of a stereo tone at 22050 Hz; empty when the encoder fails.
std::string MakeMp3(const std::string& name, std::uint32_t frames);
// The file's samples as the decoder gives them (interleaved stereo).
std::vector<std::int16_t> Decoded(const std::string& path);

}  // namespace musicfiles
