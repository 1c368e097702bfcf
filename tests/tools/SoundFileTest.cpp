// The generated sound effects and music tracks, read back as the game reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "audio/WaveFileIO.h"
#include "platform/Mp3Decoder.h"
#include "tests/tools/ModelFiles.h"

namespace {

// Reads an opened wave from its current position to the end and joins byte pairs, low byte first:
// 0x34 0x12 becomes 0x1234, and 0xFF 0xFF becomes -1. The caller must know the data is 16 bit.
std::vector<std::int16_t> ReadSamples(WaveFileIO& wave)
{
    std::vector<std::uint8_t> bytes(wave.GetSize());
    std::uint32_t read = 0;
    EXPECT_EQ(wave.Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &read), audio_result::Ok);
    // Drops the part of the buffer that was not filled, so a short read gives fewer samples
    // instead of trailing silence.
    bytes.resize(read);
    std::vector<std::int16_t> samples;
    // The i + 1 bound leaves out an odd last byte, which has no partner.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        samples.push_back(static_cast<std::int16_t>(bytes[i] | (bytes[i + 1] << 8)));
    return samples;
}

TEST(SoundFiles, EveryEffectIsAShortAudiblePcmWave)
{
    std::set<std::vector<std::int16_t>> distinct;
    for (int n = 0; n < 10; ++n) {
        SCOPED_TRACE(n);
        const std::filesystem::path file = ResourceRoot() / "resource" / "sound" / (std::to_string(n) + ".wav");
        ASSERT_TRUE(std::filesystem::exists(file));
        EXPECT_LE(std::filesystem::file_size(file), 1000000u);
        WaveFileIO wave;
        ASSERT_EQ(wave.Open(file.string().c_str(), nullptr, WaveFileIO::ReadMode), audio_result::Ok);
        const WaveFormat* format = wave.GetFormat();
        ASSERT_NE(format, nullptr);
        EXPECT_TRUE(format->IsPcm());
        // These two are fatal because the checks below take each byte pair for one sample of a
        // single channel.
        ASSERT_EQ(format->bitsPerSample, 16);
        ASSERT_EQ(format->channels, 1);
        const double seconds = static_cast<double>(wave.GetSize()) / format->averageBytesPerSecond;
        EXPECT_GE(seconds, 0.08);
        EXPECT_LE(seconds, 0.4);
        const std::vector<std::int16_t> samples = ReadSamples(wave);
        // Fails on a short read and on an odd number of bytes, both of which ReadSamples passes on
        // only as a smaller count.
        ASSERT_EQ(samples.size() * 2, wave.GetSize());
        int loudest = 0;
        for (std::int16_t s : samples)
            loudest = std::max(loudest, std::abs(static_cast<int>(s)));
        EXPECT_GT(loudest, 16000) << "too quiet";
        // No click where it starts or stops.
        EXPECT_LT(std::abs(static_cast<int>(samples.front())), 2000);
        EXPECT_LT(std::abs(static_cast<int>(samples.back())), 2000);
        distinct.insert(samples);
        EXPECT_EQ(wave.Close(), audio_result::Ok);
    }
    // Compares whole sample sequences, so two identical files would leave 9.
    EXPECT_EQ(distinct.size(), 10u) << "every cue should sound its own effect";
}

// The accepted length in seconds, both ends included; loops turns on the extra check of the seam
// between end and start.
struct TrackLength {
    int number;
    double low, high;
    bool loops;
};

// The title runs as long as the fly-over, the ending as long as the ending; the looping
// tracks and the two never played are short.
TEST(MusicFiles, EveryTrackDecodesToAnAudiblePieceOfItsLength)
{
    const std::vector<TrackLength> tracks = {
        {0, 3, 20, false}, {1, 3, 20, false}, {2, 6, 20, true},     {3, 6, 20, true},
        {4, 8.5, 9.8, false}, {5, 8, 20, true},  {6, 33, 37, false}};
    for (const TrackLength& track : tracks) {
        SCOPED_TRACE(track.number);
        const std::filesystem::path file = ResourceRoot() / "resource" / "music" / (std::to_string(track.number) + ".mp3");
        auto decoder = platform::Mp3Decoder::Open(file.string().c_str());
        ASSERT_NE(decoder, nullptr);
        // Guards the division by the channel count further down.
        ASSERT_GT(decoder->Channels(), 0);
        std::vector<std::int16_t> buffer(4096);
        std::size_t samples = 0;
        int loudest = 0;
        std::int16_t first = 0, last = 0;
        // Ends when Read returns 0. The loop keeps only a running count, the peak and the two end
        // samples, so a track is never held in memory whole.
        while (const std::size_t got = decoder->Read(buffer.data(), buffer.size())) {
            if (samples == 0)
                first = buffer[0];
            last = buffer[got - 1];
            samples += got;
            for (std::size_t i = 0; i < got; ++i)
                loudest = std::max(loudest, std::abs(static_cast<int>(buffer[i])));
        }
        // The count covers all channels together: 2,646,000 samples in stereo at 44,100 per second
        // are 30 seconds. A track that decodes to nothing gives 0 and fails the lower bound.
        const double seconds = static_cast<double>(samples) / decoder->Channels() / decoder->SamplesPerSecond();
        EXPECT_GE(seconds, track.low);
        EXPECT_LE(seconds, track.high);
        EXPECT_GT(loudest, 12000) << "too quiet";
        // A looping track meets its own start without a click; every track ends quietly.
        EXPECT_LT(std::abs(static_cast<int>(last)), 2500);
        if (track.loops) {
            // A quiet end is not enough for a loop: a last sample of 2400 passes the check above,
            // but followed by a first of -2400 it would jump by 4800.
            EXPECT_LT(std::abs(static_cast<int>(first) - static_cast<int>(last)), 2500);
        }
    }
}

}  // namespace
