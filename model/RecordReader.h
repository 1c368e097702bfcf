#pragma once

#include <cstddef>
#include <cstdint>

#include "model/RecordStream.h"

// Reads whole records in order from a source of known length. A header or payload that would
// run past the end is never allocated: the read fails, the record is left without a payload,
// and true is answered so that a reading loop stops.
class RecordReader : public RecordStream {
public:
    bool ReadRecord(MdlRecord& record, std::int32_t end) override;

    virtual bool IsOpen() const = 0;
    // True once a read could not be completed (or, for a file, a write was not taken).
    bool HasFailed() const { return failed; }
    // The length of the source in bytes (0 when there is none).
    std::int64_t GetFileLength() const { return length; }

protected:
    void SetLength(std::int64_t bytes) { length = bytes; }
    void MarkFailed() { failed = true; }
    // Whether records may be read at all (open, and opened for reading).
    virtual bool CanRead() const = 0;
    // The next `count` bytes of the source; false when they cannot be read.
    virtual bool ReadBytes(std::uint8_t* out, std::size_t count) = 0;

private:
    bool Fail(MdlRecord& record);

    std::int64_t length = 0;
    std::int64_t position = 0;
    bool failed = false;
};
