/*
 * Serves record reads from a caller's memory block, moving an offset forward with each successful
 * read.
 */
#include "model/MemoryRecords.h"

#include <cstring>

// Null bytes count as size zero, whatever size was passed.
MemoryRecords::MemoryRecords(const std::uint8_t* bytes, std::size_t size) : bytes(bytes), size(bytes ? size : 0)
{
    SetLength(static_cast<std::int64_t>(this->size));
}

bool MemoryRecords::ReadBytes(std::uint8_t* out, std::size_t count)
{
    // The offset never passes the size, so this subtraction cannot wrap, whereas offset + count
    // could. A refused read leaves the offset unchanged.
    if (count > size - offset)
        return false;
    std::memcpy(out, bytes + offset, count);
    offset += count;
    return true;
}
