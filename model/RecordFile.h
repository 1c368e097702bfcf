#pragma once

#include <cstdint>
#include <fstream>

#include "app/facade/EngineInterface.h"
#include "model/RecordStream.h"

// A file of records, each a 12-byte little-endian header (kind, reserved word, payload length,
// id) and its payload, opened for reading (mode 0) or writing (mode 1) for its whole life.
class RecordFile : public RecordStream, public EngineInterface {
public:
    static constexpr std::int32_t ReadMode = 0;
    static constexpr std::int32_t WriteMode = 1;

    // Throws KeshException for a mode other than 0 or 1.
    RecordFile(const char* path, std::int32_t mode);
    ~RecordFile() override;

    // A read that cannot be completed (the file is not open, or the header or payload is cut
    // short by the end of the file) allocates nothing, leaves the record without a payload,
    // marks the file failed and answers true so that a reading loop stops.
    bool ReadRecord(MdlRecord& record, std::int32_t end) override;
    std::uint32_t WriteRecordAt(const MdlRecord& record, std::uint32_t offset) override;
    std::uint32_t WriteRecord(const MdlRecord& record) override;

    bool IsOpen() const;
    // True once a read could not be completed or a write was not taken.
    bool HasFailed() const { return failed; }
    // The length of the file opened for reading, in bytes (0 when it is not open).
    std::int64_t GetFileLength() const { return fileLength; }

private:
    bool Fail(MdlRecord& record);

    std::ofstream output;
    std::ifstream input;
    std::int32_t mode;
    std::int64_t fileLength = 0;
    std::int64_t position = 0;
    bool failed = false;
};
