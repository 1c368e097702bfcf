#pragma once

#include <cstdint>

// One record of a record file in memory. The payload is a raw block that belongs to whoever
// read the record; the record never releases it.
class MdlRecord {
public:
    // Bytes of the header in front of every payload.
    static constexpr std::uint32_t HeaderLength = 12;

    std::int16_t GetKind() const { return kind; }
    void SetKind(std::int16_t value) { kind = value; }
    std::uint16_t GetReserved() const { return reserved; }
    void SetReserved(std::uint16_t value) { reserved = value; }
    std::uint32_t GetLength() const { return length; }
    void SetLength(std::uint32_t value) { length = value; }
    std::int32_t GetId() const { return id; }
    void SetId(std::int32_t value) { id = value; }
    std::uint8_t* GetPayload() const { return payload; }
    void SetPayload(std::uint8_t* bytes) { payload = bytes; }

private:
    std::int16_t kind = -1;
    std::uint16_t reserved = 0;
    std::uint32_t length = 0;
    std::int32_t id = 0;
    std::uint8_t* payload = nullptr;
};
