/*
 * Reads or writes records in a binary file through one of two streams, chosen by the mode given at
 * construction. Reading goes through the base class, which calls back for raw bytes and relies on
 * the length measured here. Writing builds each header by hand and puts the payload straight after
 * it. A failed open does not throw, so callers ask IsOpen.
 */
#include "model/RecordFile.h"

#include <vector>

#include "model/LittleEndian.h"
#include "model/LocalPath.h"
#include "model/MdlRecord.h"

RecordFile::RecordFile(const char* path, std::int32_t openMode) : mode(openMode)
{
    if (mode != ReadMode && mode != WriteMode)
        throw KeshException();
    const std::string local = LocalPath(path);
    if (mode == WriteMode) {
        // Whatever the file held before is discarded. The length stays 0, as only reading needs
        // it.
        output.open(local, std::ios::binary | std::ios::out | std::ios::trunc);
        return;
    }
    input.open(local, std::ios::binary | std::ios::in);
    if (!input.is_open())
        return;
    input.seekg(0, std::ios::end);
    // tellg gives -1 on failure, which is stored below as a length of 0, so the first read fails
    // cleanly.
    const std::streamoff end = input.tellg();
    input.seekg(0, std::ios::beg);
    SetLength(end > 0 ? static_cast<std::int64_t>(end) : 0);
}

RecordFile::~RecordFile()
{
    if (mode == WriteMode)
        output.close();
    else
        input.close();
}

bool RecordFile::IsOpen() const
{
    return mode == WriteMode ? output.is_open() : input.is_open();
}

// A short read counts as a failure even when some bytes have arrived in the buffer.
bool RecordFile::ReadBytes(std::uint8_t* out, std::size_t count)
{
    return static_cast<bool>(input.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count)));
}

std::uint32_t RecordFile::WriteRecord(const MdlRecord& record)
{
    if (mode != WriteMode)
        return 0;
    // The fields are placed one by one, which fixes the byte order and keeps compiler padding out
    // of the file.
    std::uint8_t header[MdlRecord::HeaderLength];
    WriteU16(header, 0, static_cast<std::uint16_t>(record.GetKind()));
    WriteU16(header, 2, record.GetReserved());
    WriteU32(header, 4, record.GetLength());
    WriteI32(header, 8, record.GetId());
    output.write(reinterpret_cast<const char*>(header), sizeof header);
    if (record.GetPayload()) {
        output.write(reinterpret_cast<const char*>(record.GetPayload()),
                     static_cast<std::streamsize>(record.GetLength()));
    } else {
        // A record without its bytes still keeps the file's layout.
        const std::vector<char> zeros(record.GetLength(), 0);
        output.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
    }
    // The failure is remembered but not returned: the result below is the record's full size
    // either way, so callers have to ask HasFailed. A payload of 24 bytes gives 36.
    if (!output.good())
        MarkFailed();
    return MdlRecord::HeaderLength + record.GetLength();
}

// Overwrites in place without moving what follows, so the record should fit the space there. The
// position stays behind it, and a later WriteRecord goes on from that point.
std::uint32_t RecordFile::WriteRecordAt(const MdlRecord& record, std::uint32_t offset)
{
    if (mode != WriteMode)
        return 0;
    output.seekp(static_cast<std::streamoff>(offset), std::ios::beg);
    return WriteRecord(record);
}
