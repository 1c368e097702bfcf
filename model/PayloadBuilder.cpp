/*
 * Fills a byte block field by field. Each setter asks Reserve for room, writes at the place it
 * gets and returns the builder, so calls can be chained. The two functions at the end build whole
 * payloads this way.
 */
#include "model/PayloadBuilder.h"

#include <cstring>

#include "model/LittleEndian.h"

// Grows the block but does not shrink it. Four bytes at offset 28 of a 24-byte block make it 32
// long, with 24 to 27 zero. The pointer holds until the next growth.
std::uint8_t* PayloadBuilder::Reserve(std::size_t offset, std::size_t n)
{
    if (bytes.size() < offset + n)
        bytes.resize(offset + n, 0);
    return bytes.data() + offset;
}

PayloadBuilder& PayloadBuilder::I32(std::size_t offset, std::int32_t value)
{
    WriteI32(Reserve(offset, 4), 0, value);
    return *this;
}

PayloadBuilder& PayloadBuilder::U32(std::size_t offset, std::uint32_t value)
{
    WriteU32(Reserve(offset, 4), 0, value);
    return *this;
}

PayloadBuilder& PayloadBuilder::F32(std::size_t offset, float value)
{
    WriteF32(Reserve(offset, 4), 0, value);
    return *this;
}

PayloadBuilder& PayloadBuilder::Text(std::size_t offset, const std::string& text)
{
    std::uint8_t* out = Reserve(offset, text.size() + 1);
    std::memcpy(out, text.c_str(), text.size() + 1);
    return *this;
}

PayloadBuilder& PayloadBuilder::Bytes(std::size_t offset, const std::uint8_t* data, std::size_t n)
{
    std::uint8_t* out = Reserve(offset, n);
    // With nothing to copy, data may be null, which memcpy does not allow.
    if (n > 0)
        std::memcpy(out, data, n);
    return *this;
}

// Ids 7 and 9 give 12 bytes holding 2, 7, 9.
std::vector<std::uint8_t> CountedListPayload(const std::vector<std::int32_t>& ids)
{
    PayloadBuilder payload(4 + 4 * ids.size());
    payload.I32(0, static_cast<std::int32_t>(ids.size()));
    for (std::size_t i = 0; i < ids.size(); ++i)
        payload.I32(4 + 4 * i, ids[i]);
    return payload.Get();
}

std::vector<std::uint8_t> NamePayload(const std::string& name)
{
    return PayloadBuilder().Text(0, name).Get();
}
