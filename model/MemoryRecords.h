#pragma once

#include <cstddef>
#include <cstdint>

#include "model/RecordReader.h"

// Records read from bytes in memory, which the caller keeps alive and unchanged meanwhile.
class MemoryRecords final : public RecordReader {
public:
    MemoryRecords(const std::uint8_t* bytes, std::size_t size);

    bool IsOpen() const override { return true; }

protected:
    bool CanRead() const override { return true; }
    bool ReadBytes(std::uint8_t* out, std::size_t count) override;

private:
    const std::uint8_t* bytes;
    std::size_t size;
    std::size_t offset = 0;
};
