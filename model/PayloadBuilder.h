#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Builds a record payload of little-endian fields, each at its offset; the block grows to
// hold every field and bytes never set stay zero.
class PayloadBuilder {
public:
    explicit PayloadBuilder(std::size_t length = 0) : bytes(length, 0) {}

    PayloadBuilder& I32(std::size_t offset, std::int32_t value);
    PayloadBuilder& U32(std::size_t offset, std::uint32_t value);
    PayloadBuilder& F32(std::size_t offset, float value);
    // The text and its terminating NUL.
    PayloadBuilder& Text(std::size_t offset, const std::string& text);
    PayloadBuilder& Bytes(std::size_t offset, const std::uint8_t* data, std::size_t n);

    const std::vector<std::uint8_t>& Get() const { return bytes; }

private:
    std::uint8_t* Reserve(std::size_t offset, std::size_t n);

    std::vector<std::uint8_t> bytes;
};

// A counted list: an i32 count and then the ids.
std::vector<std::uint8_t> CountedListPayload(const std::vector<std::int32_t>& ids);
// A NUL-terminated name.
std::vector<std::uint8_t> NamePayload(const std::string& name);
