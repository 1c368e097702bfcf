/*
 * Chooses the loopback output during static initialisation, then supplies the audio tests with a
 * device, test samples and comparisons. Samples from Pattern go into a wave through PatternBytes
 * and into expected floats through AsOutput. What Render returns is then held against those floats
 * by Mismatch.
 */
#include "tests/audio/Loopback.h"

#include <cmath>
#include <cstdlib>

#include "platform/SoundOutput.h"

namespace loopback {
namespace {
// Every sound device of the audio tests is the loopback device; the library probes no
// system backends (unless the run chose some itself).
const bool loopbackChosen = [] {
    setenv("ALSOFT_DRIVERS", "null", 0);
    platform::UseLoopbackOutput(true);
    return true;
}();
}  // namespace

std::unique_ptr<AudioDevice> OpenDevice()
{
    (void)loopbackChosen;
    auto device = std::make_unique<AudioDevice>();
    if (device->Initialize(nullptr, AudioDevice::PriorityLevel) < 0 || device->SetPrimaryFormat(2, Rate, 16) < 0)
        return nullptr;
    return device;
}

std::vector<float> Render(std::uint32_t frames)
{
    // 99 lies far outside the sample range of -1 to 1, so floats the renderer leaves unwritten
    // cannot pass for silence.
    std::vector<float> out(2 * static_cast<std::size_t>(frames), 99.0f);
    if (!platform::RenderLoopback(out.data(), frames))
        out.clear();
    return out;
}

std::vector<std::int16_t> Pattern(std::uint32_t frames, int seed)
{
    std::vector<std::int16_t> samples;
    for (std::uint32_t i = 0; i < frames; ++i) {
        const int n = static_cast<int>(i) + seed;
        // Frame 1 with seed 0 gives -962 on the left and -60 on the right. The differing
        // multipliers and ranges make swapped channels or shifted frames show up.
        samples.push_back(static_cast<std::int16_t>((n * 37) % 2000 - 1000 + 1));
        samples.push_back(static_cast<std::int16_t>(-((n * 53) % 3000) - 7));
    }
    return samples;
}

wavebytes::Bytes PatternBytes(const std::vector<std::int16_t>& samples)
{
    wavebytes::Bytes bytes;
    for (std::int16_t s : samples)
        wavebytes::Put16(bytes, static_cast<std::uint16_t>(s));
    return bytes;
}

std::vector<float> AsOutput(const std::vector<std::int16_t>& samples)
{
    std::vector<float> out;
    for (std::int16_t s : samples)
        out.push_back(static_cast<float>(s) / 32768.0f);
    return out;
}

long Mismatch(const std::vector<float>& out, const std::vector<float>& expected, std::size_t at, int steps)
{
    const float tolerance = static_cast<float>(steps) / 32768.0f;
    // Output that ends too early counts as a miss, so an empty result from Render fails at index
    // 0.
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (at + i >= out.size() || std::fabs(out[at + i] - expected[i]) > tolerance)
            return static_cast<long>(i);
    return -1;
}

}  // namespace loopback
