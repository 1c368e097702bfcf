#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "audio/AudioDevice.h"
#include "tests/audio/WaveBytes.h"

// The loopback output at the sound system's own rate: nothing plays until a test renders.
namespace loopback {

inline constexpr std::uint32_t Rate = 22050;

// The device of the sound system (2 channels, 22050 Hz); null when it cannot be opened.
std::unique_ptr<AudioDevice> OpenDevice();
// Renders frames of stereo output.
std::vector<float> Render(std::uint32_t frames);

// Stereo 16-bit samples of a recognisable pattern, and their wave file bytes.
std::vector<std::int16_t> Pattern(std::uint32_t frames, int seed = 0);
wavebytes::Bytes PatternBytes(const std::vector<std::int16_t>& samples);
// The samples as the output gives them.
std::vector<float> AsOutput(const std::vector<std::int16_t>& samples);
// Index of the first float of expected that out, from `at`, misses by more than `steps`
// sample steps; -1 when all match.
long Mismatch(const std::vector<float>& out, const std::vector<float>& expected, std::size_t at = 0, int steps = 0);

}  // namespace loopback
