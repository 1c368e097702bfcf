#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "audio/WaveFormat.h"

// Byte-built RIFF files for the wave tests.
namespace wavebytes {

using Bytes = std::vector<std::uint8_t>;

inline void Put16(Bytes& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void Put32(Bytes& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

inline void PutId(Bytes& out, const char* id)
{
    out.insert(out.end(), id, id + 4);
}

// A chunk with its pad byte; claimedSize replaces the true size in the header when given.
inline Bytes Chunk(const char* id, const Bytes& payload, std::int64_t claimedSize = -1)
{
    Bytes out;
    PutId(out, id);
    Put32(out, claimedSize < 0 ? static_cast<std::uint32_t>(payload.size()) : static_cast<std::uint32_t>(claimedSize));
    out.insert(out.end(), payload.begin(), payload.end());
    if (payload.size() % 2)
        out.push_back(0);
    return out;
}

inline Bytes Riff(const char* form, const std::vector<Bytes>& chunks, const char* id = "RIFF")
{
    Bytes body;
    PutId(body, form);
    for (const Bytes& chunk : chunks)
        body.insert(body.end(), chunk.begin(), chunk.end());
    Bytes out;
    PutId(out, id);
    Put32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// The sixteen bytes of a format, optionally followed by an extension length and bytes.
inline Bytes FormatPayload(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                           std::uint16_t blockAlign)
{
    Bytes out;
    Put16(out, tag);
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * blockAlign);
    Put16(out, blockAlign);
    Put16(out, bits);
    return out;
}

inline Bytes PcmFormatChunk(std::uint16_t channels = 2, std::uint32_t rate = 22050, std::uint16_t bits = 16)
{
    return Chunk("fmt ", FormatPayload(1, channels, rate, bits, static_cast<std::uint16_t>(bits / 8 * channels)));
}

// Sample bytes 0, 1, 2, ... wrapping at 251 so that offsets are recognisable.
inline Bytes Samples(std::size_t count, std::uint8_t seed = 0)
{
    Bytes out(count);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<std::uint8_t>((i + seed) % 251);
    return out;
}

inline Bytes PcmWave(const Bytes& samples, std::uint16_t channels = 2, std::uint32_t rate = 22050,
                     std::uint16_t bits = 16)
{
    return Riff("WAVE", {PcmFormatChunk(channels, rate, bits), Chunk("data", samples)});
}

// Writes bytes to a fresh file under the temporary folder and answers its path.
std::string WriteTemp(const std::string& name, const Bytes& bytes);
Bytes ReadWhole(const std::string& path);

}  // namespace wavebytes
