/*
 * Checks chunk navigation and buffered reading of a RIFF file held in memory. One test builds a
 * small nested file by hand and descends into it, with the outer chunk passed as parent to limit
 * each inner search; the other walks a larger block through the direct buffer pointers. The file
 * offsets expected below follow from the byte layout that Nested writes, so a change there moves
 * them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/RiffFile.h"

namespace {

using platform::FourCC;
using platform::RiffChunk;
using platform::RiffSearch;

// RIFF numbers are little-endian, so the low byte goes first: 3 becomes 03 00 00 00.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// "RIFF" form "TEST" holding an odd "odd " chunk (padded), a "LIST" form "INFO" and "want".
std::vector<std::uint8_t> Nested()
{
    std::vector<std::uint8_t> body;
    Put32(body, FourCC('T', 'E', 'S', 'T'));
    Put32(body, FourCC('o', 'd', 'd', ' '));
    // The size counts the 3 data bytes but not the pad byte that follows them; a reader has to
    // skip 4 to reach the next chunk.
    Put32(body, 3);
    body.insert(body.end(), {1, 2, 3, 0});
    Put32(body, FourCC('L', 'I', 'S', 'T'));
    Put32(body, 4);
    Put32(body, FourCC('I', 'N', 'F', 'O'));
    Put32(body, FourCC('w', 'a', 'n', 't'));
    Put32(body, 2);
    body.insert(body.end(), {0xAB, 0xCD});
    std::vector<std::uint8_t> file;
    Put32(file, FourCC('R', 'I', 'F', 'F'));
    // The size leaves out the 8 bytes of id and size themselves: 4 + 12 + 12 + 10 = 38 here, in a
    // file of 46 bytes.
    Put32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

TEST(RiffFile, ChunksAreFoundInsideTheirParentInAMemoryBlock)
{
    const std::vector<std::uint8_t> bytes = Nested();
    auto riff = platform::RiffFile::OpenMemory(bytes.data(), bytes.size());
    ASSERT_TRUE(riff);
    RiffChunk outer;
    outer.formType = FourCC('T', 'E', 'S', 'T');
    ASSERT_TRUE(riff->Descend(outer, nullptr, RiffSearch::Riff));
    EXPECT_EQ(outer.dataOffset, 8u);
    EXPECT_EQ(riff->Position(), 12u);

    RiffChunk list;
    list.formType = FourCC('I', 'N', 'F', 'O');
    ASSERT_TRUE(riff->Descend(list, &outer, RiffSearch::List));
    // The odd chunk starts at 12 and its padded data ends at 24; the LIST id and size take 8 more,
    // giving 32. Without the padding it would be 31.
    EXPECT_EQ(list.dataOffset, 32u);
    ASSERT_TRUE(riff->Ascend(list));

    RiffChunk want;
    want.id = FourCC('w', 'a', 'n', 't');
    ASSERT_TRUE(riff->Descend(want, &outer, RiffSearch::Chunk));
    std::uint8_t got[4] = {};
    EXPECT_EQ(riff->Read(got, 4), 2);  // the block ends with the chunk
    EXPECT_EQ(got[0], 0xAB);
    EXPECT_EQ(got[1], 0xCD);

    RiffChunk missing;
    missing.id = FourCC('n', 'o', 'n', 'e');
    // Back to the first chunk after the form type, so the failing search passes over all the
    // children rather than starting at the end.
    ASSERT_GE(riff->Seek(12, platform::RiffSeek::Begin), 0);
    EXPECT_FALSE(riff->Descend(missing, &outer, RiffSearch::Chunk));
    EXPECT_EQ(riff->Write(got, 1), -1);  // a memory block is read-only
}

TEST(RiffFile, DirectBufferAccessAdvancesThroughTheBlock)
{
    // Three full buffers and 5 bytes make the last refill a partial one.
    std::vector<std::uint8_t> bytes(3 * platform::RiffFile::BufferSize + 5);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    auto riff = platform::RiffFile::OpenMemory(bytes.data(), bytes.size());
    ASSERT_TRUE(riff);
    platform::RiffBufferInfo info;
    riff->GetInfo(info);
    std::vector<std::uint8_t> seen;
    for (;;) {
        if (info.next == info.endRead) {
            ASSERT_TRUE(riff->Advance(info, platform::RiffAdvance::Read));
            // No new bytes after a successful Advance means the end of the block.
            if (info.next == info.endRead)
                break;
        }
        seen.push_back(*info.next++);
    }
    // Hands the moved pointer back, so that Position counts the bytes taken directly from the
    // buffer.
    riff->SetInfo(info);
    EXPECT_EQ(seen, bytes);
    EXPECT_EQ(riff->Position(), bytes.size());
}

}  // namespace
