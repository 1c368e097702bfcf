/*
 * Builds values from single bytes with shifts, so results depend neither on the host's byte order
 * nor on the block's alignment. Signed and float forms go through the unsigned ones and keep the
 * bits unchanged.
 */
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

// Little-endian fields at byte offsets, with explicit widths. The caller keeps every field
// inside its block.

inline std::uint16_t ReadU16(const std::uint8_t* bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

inline std::int16_t ReadI16(const std::uint8_t* bytes, std::size_t offset)
{
    return static_cast<std::int16_t>(ReadU16(bytes, offset));
}

inline std::uint32_t ReadU32(const std::uint8_t* bytes, std::size_t offset)
{
    // Each byte is widened to unsigned first; as an int, a byte of 0x80 or more shifted by 24
    // would reach the sign bit.
    return static_cast<std::uint32_t>(bytes[offset]) | (static_cast<std::uint32_t>(bytes[offset + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[offset + 2]) << 16) |
           (static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
}

inline std::int32_t ReadI32(const std::uint8_t* bytes, std::size_t offset)
{
    return static_cast<std::int32_t>(ReadU32(bytes, offset));
}

inline float ReadF32(const std::uint8_t* bytes, std::size_t offset)
{
    // Reinterprets the bits without converting the number: bytes 00 00 80 3F give 1.0.
    return std::bit_cast<float>(ReadU32(bytes, offset));
}

inline void WriteU16(std::uint8_t* bytes, std::size_t offset, std::uint16_t value)
{
    bytes[offset] = static_cast<std::uint8_t>(value);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void WriteU32(std::uint8_t* bytes, std::size_t offset, std::uint32_t value)
{
    // Lowest byte first: 0x12345678 is stored as 78 56 34 12.
    for (std::size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline void WriteI32(std::uint8_t* bytes, std::size_t offset, std::int32_t value)
{
    WriteU32(bytes, offset, static_cast<std::uint32_t>(value));
}

inline void WriteF32(std::uint8_t* bytes, std::size_t offset, float value)
{
    WriteU32(bytes, offset, std::bit_cast<std::uint32_t>(value));
}
