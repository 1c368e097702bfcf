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
#include "tests/tools/ModelFiles.h"

namespace {

std::vector<std::int16_t> ReadSamples(WaveFileIO& wave)
{
    std::vector<std::uint8_t> bytes(wave.GetSize());
    std::uint32_t read = 0;
    EXPECT_EQ(wave.Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &read), audio_result::Ok);
    bytes.resize(read);
    std::vector<std::int16_t> samples;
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
        ASSERT_EQ(format->bitsPerSample, 16);
        ASSERT_EQ(format->channels, 1);
        const double seconds = static_cast<double>(wave.GetSize()) / format->averageBytesPerSecond;
        EXPECT_GE(seconds, 0.08);
        EXPECT_LE(seconds, 0.4);
        const std::vector<std::int16_t> samples = ReadSamples(wave);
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
    EXPECT_EQ(distinct.size(), 10u) << "every cue should sound its own effect";
}

}  // namespace
