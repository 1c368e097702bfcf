#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Encodes mono 16-bit samples as a constant bit-rate mp3 that starts with an info frame
// (so that decoders can drop the encoder's delay and padding). Empty when encoding fails.
std::vector<std::uint8_t> EncodeMonoMp3(const std::int16_t* samples, std::size_t count, int samplesPerSecond,
                                        int kilobitsPerSecond);

}  // namespace platform
