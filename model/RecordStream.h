#pragma once

#include <cstdint>

class MdlRecord;

// A stream of whole records; it knows nothing of their kinds.
class RecordStream {
public:
    // Reads the next record; true once the read position is at or past `end`.
    virtual bool ReadRecord(MdlRecord& record, std::int32_t end)
    {
        (void)record;
        (void)end;
        return false;
    }
    // Writes the record at `offset` from the start; the count of bytes written.
    virtual std::uint32_t WriteRecordAt(const MdlRecord& record, std::uint32_t offset)
    {
        (void)record;
        (void)offset;
        return 0;
    }
    // Writes the record at the current position; the count of bytes written.
    virtual std::uint32_t WriteRecord(const MdlRecord& record)
    {
        (void)record;
        return 0;
    }
    virtual ~RecordStream() = default;
};
