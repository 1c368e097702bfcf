#pragma once

#include <cstdint>

#include "model/LittleEndian.h"

// A record's payload block with its length, as the loader files it.
struct LoaderPayload {
    std::uint8_t* bytes = nullptr;
    std::uint32_t length = 0;
};

// A counted list payload: an i32 count n, then n 32-bit record ids.
class CountedList {
public:
    explicit CountedList(const LoaderPayload& payload) : bytes(payload.bytes) {}

    // Throws ModelFileError when the count is negative or the ids run past the payload.
    static void Check(const LoaderPayload& payload);

    std::int32_t Count() const { return ReadI32(bytes, 0); }
    std::int32_t At(std::int32_t i) const { return ReadI32(bytes, 4 + 4 * static_cast<std::size_t>(i)); }

private:
    const std::uint8_t* bytes;
};

// A texture-coordinates payload: an f32 c, then trunc(c / 2) (u, v) pairs.
class TexCoordList {
public:
    explicit TexCoordList(const LoaderPayload& payload);

    // Throws ModelFileError when the pairs run past the payload.
    static void Check(const LoaderPayload& payload);

    std::int32_t PairCount() const { return pairs; }
    float U(std::int32_t i) const { return ReadF32(bytes, 4 + 8 * static_cast<std::size_t>(i)); }
    float V(std::int32_t i) const { return ReadF32(bytes, 8 + 8 * static_cast<std::size_t>(i)); }

private:
    const std::uint8_t* bytes;
    std::int32_t pairs;
};

// Throws ModelFileError unless the payload is at least `length` bytes long.
void CheckPayloadLength(const LoaderPayload& payload, std::uint32_t length);
// Throws ModelFileError unless the payload holds a NUL-terminated name.
void CheckName(const LoaderPayload& payload);
// The name of a checked name payload.
inline const char* NameOf(const LoaderPayload& payload)
{
    return reinterpret_cast<const char*>(payload.bytes);
}
