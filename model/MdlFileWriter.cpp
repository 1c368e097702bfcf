/*
 * Writes a model file front to back while adding up its size. The constructor puts out a first
 * record with size zero, each Add appends a record, and Finish writes the first record again with
 * the sum, because the total is known only then.
 */
#include "model/MdlFileWriter.h"

#include "app/facade/ModelFacade.h"
#include "model/FacadeRequire.h"
#include "model/MdlRecord.h"
#include "model/PayloadBuilder.h"
#include "model/RecordFile.h"

namespace {

std::vector<std::uint8_t> HeaderPayload(std::uint32_t size)
{
    PayloadBuilder payload(MdlHeaderPayloadLength);
    payload.Bytes(MdlTypeOffset, reinterpret_cast<const std::uint8_t*>(MdlFileType), sizeof MdlFileType);
    payload.Bytes(MdlVersionOffset, reinterpret_cast<const std::uint8_t*>(MdlFileVersion), sizeof MdlFileVersion);
    payload.U32(MdlSizeOffset, size);
    return payload.Get();
}

}  // namespace

MdlFileWriter::MdlFileWriter(const char* path)
    : file(Require(ModelFacade::Instance()->NewRecordFile(path, RecordFile::WriteMode)))
{
    // This goes through the appending branch, so the first record counts towards the total as
    // well.
    Write(0, 0, HeaderPayload(0), false);
}

MdlFileWriter::~MdlFileWriter()
{
    Finish();
}

bool MdlFileWriter::IsOpen() const
{
    return file && file->IsOpen();
}

void MdlFileWriter::Add(MdlRecordKind kind, std::int32_t id, const std::vector<std::uint8_t>& payload)
{
    Write(static_cast<std::int16_t>(kind), id, payload, false);
}

void MdlFileWriter::Write(std::int16_t kind, std::int32_t id, const std::vector<std::uint8_t>& payload,
                          bool atStart)
{
    if (!file)
        return;
    MdlRecord record;
    record.SetKind(kind);
    record.SetId(id);
    record.SetLength(static_cast<std::uint32_t>(payload.size()));
    // The cast only satisfies the setter's type; the record neither changes nor frees the vector's
    // bytes, which must outlive the write below.
    record.SetPayload(const_cast<std::uint8_t*>(payload.data()));
    // Rewriting at the start adds nothing to the size, or the first record would be counted twice.
    if (atStart)
        file->WriteRecordAt(record, 0);
    else
        size += file->WriteRecord(record);
}

bool MdlFileWriter::Finish()
{
    if (!file)
        return false;
    Write(0, 0, HeaderPayload(size), true);
    // The state must be read before the file is destroyed on the next line.
    const bool written = file->IsOpen() && !file->HasFailed();
    ModelFacade::Instance()->Destroy(file);
    return written;
}
