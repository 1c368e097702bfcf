/*
 * Checks WaveFileIO in its three uses: reading a wave file, reading a block in memory and writing
 * a wave file. Input is built byte by byte; what is read is compared with the original samples,
 * and what is written is checked at fixed offsets in the finished file. State rules run through
 * all of it: Read and Write need a successful Open first, ResetFile takes a reader back to the
 * first sample, and a written file has its final sizes only after Close or the destructor.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "audio/WaveFileIO.h"
#include "tests/audio/WaveBadFiles.h"
#include "tests/audio/WaveBytes.h"

using namespace wavebytes;

namespace {

TEST(WaveFileRead, MalformedFilesAreRefusedWithSizeZero)
{
    for (const NamedWave& refused : MalformedWaves()) {
        SCOPED_TRACE(refused.name);
        const std::string path = WriteTemp("refused.wav", refused.file);
        WaveFileIO wave;
        // The result code is the same for every malformed file; only GetRefusal tells the reasons
        // apart.
        EXPECT_EQ(wave.Open(path.c_str(), nullptr, WaveFileIO::ReadMode), audio_result::Fail);
        EXPECT_EQ(wave.GetSize(), 0u);
        EXPECT_EQ(wave.GetRefusal(), refused.refusal);
        std::uint8_t buffer[8];
        std::uint32_t read = 99;
        EXPECT_EQ(wave.Read(buffer, sizeof buffer, &read), audio_result::NotOpen);
        // Close succeeds after a refused Open for reading, although Read reports NotOpen. After a
        // refused Open for writing, Close itself answers NotOpen, as RefusedArguments shows.
        EXPECT_TRUE(Succeeded(wave.Close()));
        std::remove(path.c_str());
    }
}

TEST(WaveFileRead, MissingFileAndMissingNameAreRefused)
{
    WaveFileIO wave;
    EXPECT_EQ(wave.Open("/nonexistent/none.wav", nullptr, WaveFileIO::ReadMode), audio_result::Fail);
    // A null name is a caller's error and has its own code, unlike a name that leads to no file.
    EXPECT_EQ(wave.Open(nullptr, nullptr, WaveFileIO::ReadMode), audio_result::InvalidArgument);
    EXPECT_EQ(wave.GetSize(), 0u);
}

// One file that must open, with what the reader should report for it. The size is the count of
// sample bytes really in the file, which can be less than its header claims.
struct Accepted {
    const char* name;
    Bytes file;
    std::uint32_t size;       // sample bytes expected
    std::uint16_t tag;
    std::size_t extraBytes;
};

// Every entry carries samples that start at 0 and count up, so the test can rebuild the expected
// bytes from the size alone.
std::vector<Accepted> AcceptedFiles()
{
    const Bytes samples = Samples(600);
    Bytes adpcm = FormatPayload(2, 1, 8000, 4, 256);
    Put16(adpcm, 2);
    Put16(adpcm, 0x07F4);
    // A format of 18 bytes: the usual 16 and an extension length of 0, which must leave extra
    // empty.
    Bytes pcm18 = FormatPayload(1, 1, 8000, 8, 1);
    Put16(pcm18, 0);
    Bytes truncated = Riff("WAVE", {PcmFormatChunk(), Chunk("data", samples)});
    // The data chunk comes last, so the cut takes only sample bytes: 600 - 200 = 400 remain.
    truncated.resize(truncated.size() - 200);  // the header still claims 600
    // Chunk takes the claimed size as a 64-bit value, so 0xFFFFFFFF is not mistaken for the
    // default of -1 and goes into the header as it is.
    Bytes huge = Riff("WAVE", {PcmFormatChunk(), Chunk("data", samples, 0xFFFFFFFF)});
    return {
        {"plain", PcmWave(samples), 600, 1, 0},
        {"data before fmt", Riff("WAVE", {Chunk("data", samples), PcmFormatChunk()}), 600, 1, 0},
        {"odd chunk before data", Riff("WAVE", {PcmFormatChunk(), Chunk("note", Samples(7)), Chunk("data", samples)}),
         600, 1, 0},
        {"list chunk between", Riff("WAVE", {PcmFormatChunk(), Riff("INFO", {Chunk("ICMT", Samples(5))}, "LIST"),
                                             Chunk("data", samples)}),
         600, 1, 0},
        {"pcm with an 18-byte fmt", Riff("WAVE", {Chunk("fmt ", pcm18), Chunk("data", samples)}), 600, 1, 0},
        {"non-pcm with two extra bytes", Riff("WAVE", {Chunk("fmt ", adpcm), Chunk("data", samples)}), 600, 2, 2},
        {"non-pcm without an extension length",
         Riff("WAVE", {Chunk("fmt ", FormatPayload(3, 1, 8000, 32, 4)), Chunk("data", samples)}), 600, 3, 0},
        {"truncated data", truncated, 400, 1, 0},
        {"huge claimed size", huge, 600, 1, 0},
        {"empty data", PcmWave({}), 0, 1, 0},
    };
}

TEST(WaveFileRead, WellFormedVariantsOpenWithTheirFormatAndTheBytesPresent)
{
    for (const Accepted& accepted : AcceptedFiles()) {
        SCOPED_TRACE(accepted.name);
        const std::string path = WriteTemp("accepted.wav", accepted.file);
        WaveFileIO wave;
        ASSERT_EQ(wave.Open(path.c_str(), nullptr, WaveFileIO::ReadMode), audio_result::Ok);
        EXPECT_EQ(wave.GetSize(), accepted.size);
        ASSERT_NE(wave.GetFormat(), nullptr);
        EXPECT_EQ(wave.GetFormat()->formatTag, accepted.tag);
        EXPECT_EQ(wave.GetFormat()->extra.size(), accepted.extraBytes);

        // 2000 bytes is more than any entry holds, so the one Read must stop by itself at the last
        // sample and report the shorter count. Cutting got to that count also makes the empty
        // entry compare equal.
        Bytes got(2000, 0xEE);
        std::uint32_t read = 0;
        ASSERT_EQ(wave.Read(got.data(), 2000, &read), audio_result::Ok);
        ASSERT_EQ(read, accepted.size);
        got.resize(read);
        EXPECT_EQ(got, Samples(accepted.size));
        std::remove(path.c_str());
    }
}

TEST(WaveFileRead, ExtensionBytesAreKept)
{
    Bytes adpcm = FormatPayload(2, 1, 8000, 4, 256);
    Put16(adpcm, 2);
    Put16(adpcm, 0x07F4);
    const std::string path = WriteTemp("ext.wav", Riff("WAVE", {Chunk("fmt ", adpcm), Chunk("data", Samples(10))}));
    WaveFileIO wave;
    ASSERT_EQ(wave.Open(path.c_str(), nullptr, WaveFileIO::ReadMode), audio_result::Ok);
    // Put16 stores the low byte first, so 0x07F4 comes back as F4, 07. The extension length before
    // it is not part of extra.
    EXPECT_EQ(wave.GetFormat()->extra, (Bytes{0xF4, 0x07}));
    EXPECT_EQ(wave.GetFormat()->channels, 1);
    EXPECT_EQ(wave.GetFormat()->samplesPerSecond, 8000u);
    EXPECT_EQ(wave.GetFormat()->blockAlign, 256);
    EXPECT_EQ(wave.GetFormat()->bitsPerSample, 4);
    std::remove(path.c_str());
}

TEST(WaveFileRead, ReadsStopAtTheEndUntilReset)
{
    // A seed of 3 makes the first byte 3, so a buffer left at zero cannot pass for samples.
    const Bytes samples = Samples(600, 3);
    const std::string path = WriteTemp("end.wav", PcmWave(samples));
    WaveFileIO wave;
    ASSERT_EQ(wave.Open(path.c_str(), nullptr, WaveFileIO::ReadMode), audio_result::Ok);
    Bytes got(1000);
    std::uint32_t read = 0;
    ASSERT_EQ(wave.Read(got.data(), 1000, &read), audio_result::Ok);
    EXPECT_EQ(read, 600u);
    EXPECT_TRUE(std::equal(samples.begin(), samples.end(), got.begin()));
    // Reading at the end is not an error: the call answers Ok with a count of 0, and callers must
    // look at the count to know they are done.
    ASSERT_EQ(wave.Read(got.data(), 1000, &read), audio_result::Ok);
    EXPECT_EQ(read, 0u);

    ASSERT_EQ(wave.ResetFile(), audio_result::Ok);
    ASSERT_EQ(wave.Read(got.data(), 250, &read), audio_result::Ok);
    EXPECT_EQ(read, 250u);
    // The second read goes on where the first stopped: 250 + 350 = 600, although 1000 were asked
    // for. Joined in one buffer, the two parts must equal the whole wave.
    ASSERT_EQ(wave.Read(got.data() + 250, 1000, &read), audio_result::Ok);
    EXPECT_EQ(read, 350u);
    EXPECT_TRUE(std::equal(samples.begin(), samples.end(), got.begin()));
    EXPECT_EQ(wave.GetSize(), 600u);
    std::remove(path.c_str());
}

TEST(WaveFileRead, LongWavesReadAcrossTheFileBuffer)
{
    // Three full file buffers and 17 bytes more, so the reader has to refill several times and
    // finish with a partly filled buffer.
    const Bytes samples = Samples(3 * platform::RiffFile::BufferSize + 17);
    const std::string path = WriteTemp("long.wav", PcmWave(samples));
    WaveFileIO wave;
    ASSERT_EQ(wave.Open(path.c_str(), nullptr, WaveFileIO::ReadMode), audio_result::Ok);
    Bytes got;
    Bytes piece(1000);
    std::uint32_t read = 0;
    do {
        ASSERT_EQ(wave.Read(piece.data(), 1000, &read), audio_result::Ok);
        // Only the bytes counted by read are new; after a short last read the rest of piece still
        // holds older samples. The final round adds nothing and ends the loop.
        got.insert(got.end(), piece.begin(), piece.begin() + read);
    } while (read > 0);
    EXPECT_EQ(got, samples);
    std::remove(path.c_str());
}

TEST(WaveFileRead, ArgumentsAndStatesAreChecked)
{
    const std::string path = WriteTemp("args.wav", PcmWave(Samples(10)));
    WaveFileIO wave;
    std::uint8_t buffer[4];
    std::uint32_t read = 0;
    // Before Open, and again after Close, the answer is NotOpen even though the arguments are
    // valid.
    EXPECT_EQ(wave.Read(buffer, 4, &read), audio_result::NotOpen);
    EXPECT_EQ(wave.ResetFile(), audio_result::NotOpen);
    ASSERT_EQ(wave.Open(path.c_str(), nullptr, WaveFileIO::ReadMode), audio_result::Ok);
    EXPECT_EQ(wave.Read(nullptr, 4, &read), audio_result::InvalidArgument);
    // For a file the count is required. A wave opened from memory accepts a null count, as the
    // next test shows.
    EXPECT_EQ(wave.Read(buffer, 4, nullptr), audio_result::InvalidArgument);
    std::uint32_t written = 0;
    EXPECT_EQ(wave.Write(4, buffer, &written), audio_result::NotImplemented);
    EXPECT_EQ(wave.Close(), audio_result::Ok);
    EXPECT_EQ(wave.Read(buffer, 4, &read), audio_result::NotOpen);
    std::remove(path.c_str());
}

TEST(WaveFileMemory, ReadsTheCallersBlockInPieces)
{
    const Bytes block = Samples(1000);
    const WaveFormat format = WaveFormat::Pcm(1, 8000, 8);
    WaveFileIO wave;
    ASSERT_EQ(wave.OpenFromMemory(block.data(), 1000, &format, WaveFileIO::ReadMode), audio_result::Ok);
    // The wave hands back the caller's own format object, not a copy, so the format must outlive
    // its use through the wave.
    EXPECT_EQ(wave.GetFormat(), &format);
    // In memory mode the size stays 0; callers have to know the length of their block and cannot
    // ask for it here.
    EXPECT_EQ(wave.GetSize(), 0u);
    Bytes got(600);
    std::uint32_t read = 0;
    ASSERT_EQ(wave.Read(got.data(), 600, &read), audio_result::Ok);
    EXPECT_EQ(read, 600u);
    EXPECT_TRUE(std::equal(got.begin(), got.end(), block.begin()));
    // 600 of the 1000 bytes are gone, so this read gives the remaining 400 and leaves the last 200
    // bytes of got out of the comparison.
    ASSERT_EQ(wave.Read(got.data(), 600, &read), audio_result::Ok);
    EXPECT_EQ(read, 400u);
    EXPECT_TRUE(std::equal(got.begin(), got.begin() + 400, block.begin() + 600));
    // Nothing is left to read, and still the call is Ok, with no count asked for.
    ASSERT_EQ(wave.Read(got.data(), 600, nullptr), audio_result::Ok);

    ASSERT_EQ(wave.ResetFile(), audio_result::Ok);
    ASSERT_EQ(wave.Read(got.data(), 600, &read), audio_result::Ok);
    EXPECT_EQ(read, 600u);
    std::uint32_t written = 0;
    EXPECT_EQ(wave.Write(1, block.data(), &written), audio_result::NotImplemented);
}

TEST(WaveFileMemory, OnlyReadingIsAllowed)
{
    const Bytes block = Samples(10);
    const WaveFormat format = WaveFormat::Pcm(1, 8000, 8);
    WaveFileIO wave;
    // The refusal must also leave the wave closed, which the Read below confirms.
    EXPECT_EQ(wave.OpenFromMemory(block.data(), 10, &format, WaveFileIO::WriteMode), audio_result::NotImplemented);
    std::uint8_t buffer[4];
    std::uint32_t read = 0;
    EXPECT_EQ(wave.Read(buffer, 4, &read), audio_result::NotOpen);
}

// Reads four bytes, lowest first. Each byte is widened before its shift, since a byte of 0x80 or
// more moved up by 24 would not fit a signed int. The offset is not checked: offset + 3 must lie
// inside bytes.
std::uint32_t U32At(const Bytes& bytes, std::size_t offset)
{
    return static_cast<std::uint32_t>(bytes[offset]) | static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 16 | static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

std::string IdAt(const Bytes& bytes, std::size_t offset)
{
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                       bytes.begin() + static_cast<std::ptrdiff_t>(offset + 4));
}

// Writes the samples in pieces of `piece` bytes and answers the file's bytes.
Bytes WriteWave(const WaveFormat& format, const Bytes& samples, std::size_t piece)
{
    const std::string path = WriteTemp("written.wav", {});
    {
        WaveFileIO wave;
        EXPECT_EQ(wave.Open(path.c_str(), &format, WaveFileIO::WriteMode), audio_result::Ok);
        // With no samples the loop is skipped and Open and Close alone produce the file. A piece
        // of 0 would never advance, so it must be at least 1.
        for (std::size_t at = 0; at < samples.size(); at += piece) {
            // The last piece may be shorter: 601 samples bytes in pieces of 777 make one write of
            // 601.
            const auto count = static_cast<std::uint32_t>(std::min(piece, samples.size() - at));
            std::uint32_t written = 0;
            EXPECT_EQ(wave.Write(count, samples.data() + at, &written), audio_result::Ok);
            EXPECT_EQ(written, count);
        }
        EXPECT_EQ(wave.Close(), audio_result::Ok);
    }
    // Read only after Close, since the sizes in the headers are not final before it.
    Bytes file = ReadWhole(path);
    std::remove(path.c_str());
    return file;
}

TEST(WaveFileWrite, PcmLayoutWithSizesSetAtClose)
{
    const WaveFormat format = WaveFormat::Pcm(2, 22050, 16);
    // The lengths cover no data, an even and an odd count, and a wave longer than two file
    // buffers.
    for (const std::size_t n : {std::size_t{0}, std::size_t{600}, std::size_t{601},
                                std::size_t{2 * platform::RiffFile::BufferSize + 3}}) {
        SCOPED_TRACE(n);
        const Bytes samples = Samples(n, 5);
        const Bytes file = WriteWave(format, samples, 777);
        const std::size_t padded = n + (n % 2);
        // Before the samples come 12 bytes of RIFF header, 8 + 16 of format, 8 + 4 of fact and 8
        // of data header, 56 in all. For 601 sample bytes the file has 56 + 602 = 658.
        ASSERT_EQ(file.size(), 56 + padded);
        EXPECT_EQ(IdAt(file, 0), "RIFF");
        // The RIFF size leaves out its own 8-byte header but includes the pad byte: 650 for 601
        // samples bytes. The data size further down stays at 601, without the pad.
        EXPECT_EQ(U32At(file, 4), 48 + padded);
        EXPECT_EQ(IdAt(file, 8), "WAVE");
        EXPECT_EQ(IdAt(file, 12), "fmt ");
        EXPECT_EQ(U32At(file, 16), 16u);
        EXPECT_EQ(file[20], 1);
        EXPECT_EQ(file[22], 2);
        EXPECT_EQ(U32At(file, 24), 22050u);
        // 22050 frames a second at 4 bytes each.
        EXPECT_EQ(U32At(file, 28), 88200u);
        EXPECT_EQ(file[32], 4);
        EXPECT_EQ(file[34], 16);
        EXPECT_EQ(IdAt(file, 36), "fact");
        EXPECT_EQ(U32At(file, 40), 4u);
        // The fact chunk keeps the value 0 whatever the number of samples, so readers cannot take
        // the length from it.
        EXPECT_EQ(U32At(file, 44), 0u);
        EXPECT_EQ(IdAt(file, 48), "data");
        EXPECT_EQ(U32At(file, 52), n);
        EXPECT_TRUE(std::equal(samples.begin(), samples.end(), file.begin() + 56));
        if (n % 2) {
            EXPECT_EQ(file.back(), 0);
        }
    }
}

TEST(WaveFileWrite, WrittenFilesReadBack)
{
    WaveFormat format;
    format.formatTag = 2;
    format.channels = 1;
    format.samplesPerSecond = 8000;
    format.averageBytesPerSecond = 4096;
    format.blockAlign = 256;
    format.bitsPerSample = 4;
    // Three extension bytes make the format chunk 16 + 2 + 3 = 21 bytes, an odd size. The chunks
    // behind it can only be found again if writer and reader agree on the pad byte.
    format.extra = {1, 2, 3};
    const Bytes samples = Samples(1001);
    const Bytes file = WriteWave(format, samples, 1001);
    EXPECT_EQ(U32At(file, 16), 18u + 3u);

    // WriteWave has removed its own file, so the bytes are written out again for the reader.
    const std::string path = WriteTemp("readback.wav", file);
    WaveFileIO wave;
    ASSERT_EQ(wave.Open(path.c_str(), nullptr, WaveFileIO::ReadMode), audio_result::Ok);
    EXPECT_EQ(wave.GetSize(), 1001u);
    EXPECT_EQ(wave.GetFormat()->extra, (Bytes{1, 2, 3}));
    EXPECT_EQ(wave.GetFormat()->blockAlign, 256);
    Bytes got(1001);
    std::uint32_t read = 0;
    ASSERT_EQ(wave.Read(got.data(), 1001, &read), audio_result::Ok);
    EXPECT_EQ(got, samples);
    std::remove(path.c_str());
}

TEST(WaveFileWrite, ClosingInTheDestructorFinishesTheFile)
{
    const WaveFormat format = WaveFormat::Pcm(1, 11025, 8);
    const std::string path = WriteTemp("dtor.wav", {});
    {
        WaveFileIO wave;
        ASSERT_EQ(wave.Open(path.c_str(), &format, WaveFileIO::WriteMode), audio_result::Ok);
        std::uint32_t written = 0;
        // The temporary vector lives until the end of the full statement, so its pointer is valid
        // throughout the call.
        ASSERT_EQ(wave.Write(4, Samples(4).data(), &written), audio_result::Ok);
    }
    // The wave left its scope without a Close. The sizes must be final all the same: 56 + 4 = 60
    // bytes in the file, 60 - 8 = 52 in the RIFF header and 4 in the data header.
    const Bytes file = ReadWhole(path);
    ASSERT_EQ(file.size(), 60u);
    EXPECT_EQ(U32At(file, 4), 52u);
    EXPECT_EQ(U32At(file, 52), 4u);
    std::remove(path.c_str());
}

TEST(WaveFileWrite, RefusedArguments)
{
    const WaveFormat format = WaveFormat::Pcm(1, 11025, 8);
    WaveFileIO wave;
    std::uint32_t written = 0;
    EXPECT_EQ(wave.Open("/nonexistent/dir/out.wav", &format, WaveFileIO::WriteMode), audio_result::Fail);
    EXPECT_EQ(wave.Open("/tmp/x.wav", nullptr, WaveFileIO::WriteMode), audio_result::InvalidArgument);
    // Both refused opens leave the wave closed, so Write and Close answer NotOpen. The same object
    // can still be opened afterwards, as the next Open shows.
    EXPECT_EQ(wave.Write(1, Samples(1).data(), &written), audio_result::NotOpen);
    EXPECT_EQ(wave.Close(), audio_result::NotOpen);
    const std::string path = WriteTemp("args-out.wav", {});
    ASSERT_EQ(wave.Open(path.c_str(), &format, WaveFileIO::WriteMode), audio_result::Ok);
    // These need an open file: on a closed one NotOpen would hide the check of the arguments. A
    // refused Write does not spoil the wave, and Close still answers Ok.
    EXPECT_EQ(wave.Write(1, nullptr, &written), audio_result::InvalidArgument);
    EXPECT_EQ(wave.Write(1, Samples(1).data(), nullptr), audio_result::InvalidArgument);
    EXPECT_EQ(wave.Close(), audio_result::Ok);
    std::remove(path.c_str());
}

}  // namespace
