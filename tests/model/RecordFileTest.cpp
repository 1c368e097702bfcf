/*
 * Checks the byte layout of records and the end-of-data rules by reading and writing small files
 * in a temporary directory. A record is a little-endian header of 12 bytes (2-byte kind, 2
 * reserved bytes, 4-byte length, 4-byte id) followed by as many payload bytes as the length says.
 * Reading hands the caller a payload block that goes back through EngineFacade, while the
 * RecordFile itself goes back through ModelFacade. The reading tests share one 29-byte sample, and
 * the truncated cases run against MemoryRecords as well.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "app/facade/EngineFacade.h"
#include "app/facade/ModelFacade.h"
#include "model/MdlRecord.h"
#include "model/MemoryRecords.h"
#include "model/ModelTypes.h"
#include "model/RecordFile.h"
#include "tests/model/MdlFixtures.h"
#include "tests/support/FactoryScope.h"

namespace {

// Two records: kind 3, reserved 0xBEEF, id -2 with an empty payload; kind -1, id 9, "abcde".
Bytes TwoRecords()
{
    // The first record fills bytes 0 to 11 and the second bytes 12 to 28 (12 of header, 5 of
    // payload); the end positions and cut lengths in the tests rely on these offsets.
    return {3, 0, 0xEF, 0xBE, 0, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF,
            0xFF, 0xFF, 0, 0, 5, 0, 0, 0, 9, 0, 0, 0, 'a', 'b', 'c', 'd', 'e'};
}

class RecordFileTest : public ::testing::Test {
protected:
    RecordFile* Open(const std::string& path, std::int32_t mode)
    {
        return ModelFacade::Instance()->NewRecordFile(path.c_str(), mode);
    }
    void Release(std::uint8_t* payload) { EngineFacade::Instance()->Destroy(payload); }

    FactoryScope scope{RegisterModelTypes};
    TempDir dir;
};

TEST_F(RecordFileTest, ReadsHeaderFieldsAndPayloadsInOrder)
{
    const std::string path = dir.Write("two.bin", TwoRecords());
    RecordFile* file = Open(path, RecordFile::ReadMode);
    MdlRecord record;

    // The second argument is a position to compare with, not a count of bytes to read: after the
    // first record the reader stands at 12, so 29 gives false.
    EXPECT_FALSE(file->ReadRecord(record, 29));
    EXPECT_EQ(record.GetKind(), 3);
    EXPECT_EQ(record.GetReserved(), 0xBEEF);
    EXPECT_EQ(record.GetLength(), 0u);
    EXPECT_EQ(record.GetId(), -2);
    std::uint8_t* empty = record.GetPayload();
    ASSERT_NE(empty, nullptr);  // an empty payload is still a block of its own

    EXPECT_TRUE(file->ReadRecord(record, 29));  // ends exactly at the end
    EXPECT_EQ(record.GetKind(), -1);
    EXPECT_EQ(record.GetId(), 9);
    ASSERT_EQ(record.GetLength(), 5u);
    std::uint8_t* second = record.GetPayload();
    // Both blocks must still be held here: had the first been released already, the allocator
    // could hand out its address again and the comparison would prove nothing.
    EXPECT_NE(second, empty);
    EXPECT_EQ(std::memcmp(second, "abcde", 5), 0);
    EXPECT_FALSE(file->HasFailed());

    // Both blocks belong to the caller.
    EXPECT_FALSE(EngineFacade::Instance()->IsUnregistered(empty));
    EXPECT_FALSE(EngineFacade::Instance()->IsUnregistered(second));
    Release(empty);
    Release(second);
    ModelFacade::Instance()->Destroy(file);
}

TEST_F(RecordFileTest, EndTestComparesTheReadPosition)
{
    const std::string path = dir.Write("two.bin", TwoRecords());
    RecordFile* file = Open(path, RecordFile::ReadMode);
    MdlRecord record;
    EXPECT_TRUE(file->ReadRecord(record, 12));  // first record ends exactly at 12
    Release(record.GetPayload());
    EXPECT_FALSE(file->ReadRecord(record, 30));  // second ends one byte short of 30
    Release(record.GetPayload());
    ModelFacade::Instance()->Destroy(file);
}

TEST_F(RecordFileTest, ShortOrUnopenedFilesFailWithoutAllocating)
{
    const Bytes whole = TwoRecords();
    // The second record starts at 12, so 18 leaves 6 of its 12 header bytes, 27 leaves the header
    // and 3 of 5 payload bytes, and 12 leaves nothing to read.
    const struct {
        const char* name;
        std::size_t length;  // bytes of TwoRecords kept; the second record is cut short
    } cases[] = {{"header cut", 18}, {"payload cut", 27}, {"nothing more", 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes cut(whole.begin(), whole.begin() + c.length);
        RecordFile* file = Open(dir.Write("cut.bin", cut), RecordFile::ReadMode);
        MemoryRecords memory(cut.data(), cut.size());
        for (RecordReader* reader : {static_cast<RecordReader*>(file), static_cast<RecordReader*>(&memory)}) {
            MdlRecord record;
            // The first record is whole in every cut. The end of 1000 lies beyond all of them, so
            // the true expected from the next read can come only from its failure.
            reader->ReadRecord(record, 1000);
            Release(record.GetPayload());
            const std::size_t live = scope.LiveCount();
            EXPECT_TRUE(reader->ReadRecord(record, 1000));
            EXPECT_TRUE(reader->HasFailed());
            // The record still held the first read's released block, so null shows that the failed
            // read overwrote the stale pointer.
            EXPECT_EQ(record.GetPayload(), nullptr);
            EXPECT_EQ(scope.LiveCount(), live);
        }
        ModelFacade::Instance()->Destroy(file);
    }
    // A file that cannot be opened still yields an object, which has to be destroyed like any
    // other.
    RecordFile* missing = Open(dir.File("missing.bin"), RecordFile::ReadMode);
    MdlRecord record;
    EXPECT_FALSE(missing->IsOpen());
    EXPECT_TRUE(missing->ReadRecord(record, 100));
    EXPECT_TRUE(missing->HasFailed());
    ModelFacade::Instance()->Destroy(missing);
}

TEST_F(RecordFileTest, WritesRecordsAndRewritesInPlace)
{
    const std::string path = dir.File("out.bin");
    RecordFile* file = Open(path, RecordFile::WriteMode);
    std::uint8_t five[5] = {1, 2, 3, 4, 5};
    std::uint8_t other[5] = {9, 8, 7, 6, 5};
    MdlRecord record;
    record.SetKind(-1);
    record.SetReserved(0x1234);
    record.SetId(-7);
    record.SetLength(5);
    record.SetPayload(five);
    EXPECT_EQ(file->WriteRecord(record), 17u);
    EXPECT_EQ(file->WriteRecord(record), 17u);
    EXPECT_EQ(file->WriteRecord(record), 17u);
    record.SetId(42);
    record.SetPayload(other);
    // The new payload is as long as the old one, so the rewrite covers bytes 0 to 16 exactly and
    // the records at 17 and 34 keep their places.
    EXPECT_EQ(file->WriteRecordAt(record, 0), 17u);
    ModelFacade::Instance()->Destroy(file);

    const Bytes written = ReadAll(path);
    ASSERT_EQ(written.size(), 51u);
    const Bytes first(written.begin(), written.begin() + 17);
    EXPECT_EQ(first, (Bytes{0xFF, 0xFF, 0x34, 0x12, 5, 0, 0, 0, 42, 0, 0, 0, 9, 8, 7, 6, 5}));

    RecordFile* reader = Open(path, RecordFile::ReadMode);
    // Steps over the rewritten record to reach the one at 17, which must still carry id -7 and the
    // first payload.
    reader->ReadRecord(record, 51);
    Release(record.GetPayload());
    reader->ReadRecord(record, 51);
    EXPECT_EQ(record.GetKind(), -1);
    EXPECT_EQ(record.GetReserved(), 0x1234);
    EXPECT_EQ(record.GetId(), -7);
    ASSERT_EQ(record.GetLength(), 5u);
    EXPECT_EQ(std::memcmp(record.GetPayload(), five, 5), 0);
    Release(record.GetPayload());
    ModelFacade::Instance()->Destroy(reader);
}

TEST_F(RecordFileTest, OtherModesAreRefused)
{
    const std::size_t live = scope.LiveCount();
    EXPECT_THROW(Open(dir.File("x.bin"), 2), KeshException);
    EXPECT_THROW(Open(dir.File("x.bin"), -1), KeshException);
    EXPECT_EQ(scope.LiveCount(), live);
}

TEST_F(RecordFileTest, BackslashPathsUseTheLocalSeparator)
{
    std::filesystem::create_directories(dir.File("resource/model"));
    dir.Write("resource/model/Two.mdl", TwoRecords());
    // Only the tail uses backslashes, so where they are not separators the file opens only if they
    // are translated.
    const std::string windowsPath = dir.File("resource") + "\\model\\Two.mdl";
    RecordFile* file = Open(windowsPath, RecordFile::ReadMode);
    EXPECT_TRUE(file->IsOpen());
    ModelFacade::Instance()->Destroy(file);
}

}  // namespace
