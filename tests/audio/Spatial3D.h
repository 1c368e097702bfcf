#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioDevice.h"
#include "audio/BufferFlags.h"
#include "audio/SoundClip.h"
#include "audio/StreamedClip.h"
#include "tests/audio/Loopback.h"

// Mono clips placed around the listener of the loopback device.
namespace spatial3d {

inline constexpr std::uint32_t Frames = 1000;

// The largest difference between two outputs of the same length (infinite when they differ
// in length).
inline float Difference(const std::vector<float>& a, const std::vector<float>& b)
{
    if (a.size() != b.size())
        return INFINITY;
    float most = 0.0f;
    for (std::size_t i = 0; i < a.size(); ++i)
        most = std::max(most, std::fabs(a[i] - b[i]));
    return most;
}

// The sum of the magnitudes of one channel (0 left, 1 right) from frame `from` on.
inline double Loudness(const std::vector<float>& out, int channel, std::size_t from = 0)
{
    double sum = 0.0;
    for (std::size_t i = 2 * from + static_cast<std::size_t>(channel); i < out.size(); i += 2)
        sum += std::fabs(out[i]);
    return sum;
}

inline std::vector<float> Scaled(std::vector<float> out, float factor)
{
    for (float& value : out)
        value *= factor;
    return out;
}

// The default parameters at a position.
inline Sound3DParameters At(float x, float y, float z)
{
    Sound3DParameters parameters;
    parameters.position = {x, y, z};
    return parameters;
}

class Spatial3DTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        device = loopback::OpenDevice();
        ASSERT_NE(device, nullptr) << "the loopback sound device cannot be opened";
        ASSERT_EQ(device->GetListener(&listener), audio_result::Ok);
        ASSERT_NE(listener, nullptr);
    }

    // A clip of the mono pattern from memory.
    std::unique_ptr<SoundClip> Clip(std::uint32_t flags = buffer_flag::Control3D, std::uint32_t count = 1,
                                    SpatialAlgorithm algorithm = SpatialAlgorithm::Default)
    {
        std::unique_ptr<SoundClip> clip;
        EXPECT_EQ(device->CreateClipFromMemory(clip, bytes.data(), static_cast<std::uint32_t>(bytes.size()), &format,
                                               flags, algorithm, count),
                  audio_result::Ok);
        return clip;
    }

    // What a new 3D clip played with the parameters sounds like.
    std::vector<float> Heard(const Sound3DParameters& parameters)
    {
        auto clip = Clip();
        if (!clip)
            return {};
        EXPECT_EQ(clip->Play3D(parameters, 0, 0, 0), audio_result::Ok);
        return loopback::Render(Frames);
    }

    // A clip without the 3D flag: heard at the listener's head.
    std::vector<float> HeardPlain()
    {
        auto clip = Clip(0);
        if (!clip)
            return {};
        EXPECT_EQ(clip->Play(0, 0, 0, -1, 0), audio_result::Ok);
        return loopback::Render(Frames);
    }

    std::unique_ptr<AudioDevice> device;
    SoundListener* listener = nullptr;
    std::vector<std::int16_t> mono = loopback::Pattern(Frames / 2);  // Frames samples, one channel
    wavebytes::Bytes bytes = loopback::PatternBytes(mono);
    WaveFormat format = WaveFormat::Pcm(1, loopback::Rate, 16);
};

}  // namespace spatial3d
