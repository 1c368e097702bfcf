#pragma once

#include <cstdint>
#include <vector>

#include "model/MdlFormat.h"

class RecordFile;

// Writes a model file record by record: the first record (type "MDL", version "4.0") goes out
// at once with a zero size, and Finish patches the file's total size into it.
class MdlFileWriter {
public:
    explicit MdlFileWriter(const char* path);
    ~MdlFileWriter();
    MdlFileWriter(const MdlFileWriter&) = delete;
    MdlFileWriter& operator=(const MdlFileWriter&) = delete;

    bool IsOpen() const;
    void Add(MdlRecordKind kind, std::int32_t id, const std::vector<std::uint8_t>& payload);
    // Patches the total size and closes the file; false when anything could not be written.
    bool Finish();

private:
    void Write(std::int16_t kind, std::int32_t id, const std::vector<std::uint8_t>& payload, bool atStart);

    RecordFile* file;
    std::uint32_t size = 0;
};
