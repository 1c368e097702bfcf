#pragma once

#include <cstdint>
#include <fstream>

#include "app/facade/EngineInterface.h"
#include "model/RecordReader.h"

// A file of records, each a 12-byte little-endian header (kind, reserved word, payload length,
// id) and its payload, opened for reading (mode 0) or writing (mode 1) for its whole life.
class RecordFile : public RecordReader, public EngineInterface {
public:
    static constexpr std::int32_t ReadMode = 0;
    static constexpr std::int32_t WriteMode = 1;

    // Throws KeshException for a mode other than 0 or 1.
    RecordFile(const char* path, std::int32_t mode);
    ~RecordFile() override;

    // Reading fails as well when the file is not open or was opened for writing.
    std::uint32_t WriteRecordAt(const MdlRecord& record, std::uint32_t offset) override;
    std::uint32_t WriteRecord(const MdlRecord& record) override;

    bool IsOpen() const override;

protected:
    bool CanRead() const override { return mode == ReadMode && input.is_open(); }
    bool ReadBytes(std::uint8_t* out, std::size_t count) override;

private:
    std::ofstream output;
    std::ifstream input;
    std::int32_t mode;
};
