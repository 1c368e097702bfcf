/*
 * Reads a header, checks its length against the bytes left, then allocates and fills the payload.
 * The position advances with each part, and one failure makes all later reads fail too.
 */
#include "model/RecordReader.h"

#include "app/facade/EngineFacade.h"
#include "model/FacadeRequire.h"
#include "model/LittleEndian.h"
#include "model/MdlRecord.h"

bool RecordReader::Fail(MdlRecord& record)
{
    failed = true;
    record.SetPayload(nullptr);
    return true;
}

// True means stop, either at the end or after a failure; HasFailed tells which.
bool RecordReader::ReadRecord(MdlRecord& record, std::int32_t end)
{
    if (failed || !CanRead())
        return Fail(record);
    std::uint8_t header[MdlRecord::HeaderLength];
    if (length - position < MdlRecord::HeaderLength || !ReadBytes(header, sizeof header))
        return Fail(record);
    position += MdlRecord::HeaderLength;
    record.SetKind(ReadI16(header, 0));
    record.SetReserved(ReadU16(header, 2));
    record.SetLength(ReadU32(header, 4));
    record.SetId(ReadI32(header, 8));
    // The length is checked against what the source still holds before anything is allocated.
    if (length - position < static_cast<std::int64_t>(record.GetLength()))
        return Fail(record);
    std::uint8_t* payload = Require(EngineFacade::Instance()->NewBytes(record.GetLength()));
    if (record.GetLength() > 0 && !ReadBytes(payload, record.GetLength())) {
        // The record has not been given the buffer yet, so it has to be freed here.
        EngineFacade::Instance()->Destroy(payload);
        return Fail(record);
    }
    record.SetPayload(payload);
    position += record.GetLength();
    return position >= end;
}
