/*
 * Plays short clips through the loopback device and compares the rendered floats with the samples
 * they were made from. Each ClipTest case opens its own device and writes its own wave of 1000
 * stereo frames, and time passes for a clip only through Render, so positions can be checked to
 * the frame. Expected output comes from AsOutput, and a Mismatch of -1 means agreement. The fill
 * tests at the end open the sound output directly and read back the bytes of a buffer instead of
 * rendering them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "audio/AudioDevice.h"
#include "audio/SoundClip.h"
#include "platform/SoundContextLock.h"
#include "platform/SoundOutput.h"
#include "tests/audio/Loopback.h"

using namespace loopback;
using wavebytes::Bytes;
using wavebytes::FormatPayload;

namespace {

// Tests keep their clips as locals of the test body, so the clips are gone before the fixture
// destroys the device.
class ClipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        device = OpenDevice();
        ASSERT_NE(device, nullptr) << "the loopback sound device cannot be opened";
        path = wavebytes::WriteTemp("clip.wav", wavebytes::PcmWave(PatternBytes(samples)));
    }
    // gtest calls this even after a fatal failure in SetUp; if the device did not open, path is
    // still empty and the remove simply fails.
    void TearDown() override { std::remove(path.c_str()); }

    // Uses EXPECT because gtest's fatal assertions cannot be used in a function that returns a
    // value. A failed creation therefore still returns, and callers check the pointer before using
    // it.
    std::unique_ptr<SoundClip> Clip(std::uint32_t count = 1, std::uint32_t flags = 0)
    {
        std::unique_ptr<SoundClip> clip;
        EXPECT_EQ(device->CreateClip(clip, path.c_str(), flags, count), audio_result::Ok);
        return clip;
    }

    std::unique_ptr<AudioDevice> device;
    // Initialised with the fixture object, so the samples exist before SetUp writes them to the
    // file. 1000 frames make 2000 interleaved values.
    std::vector<std::int16_t> samples = Pattern(1000);
    std::string path;
};

TEST_F(ClipTest, StaticClipPlaysItsBytesOnce)
{
    auto clip = Clip();
    ASSERT_TRUE(clip);
    // 1000 frames of 2 channels at 2 bytes each.
    EXPECT_EQ(clip->GetBufferSize(), 4000u);
    // The third to fifth arguments are volume, frequency and pan; with -1 as the frequency the
    // samples come out at the wave's own rate.
    ASSERT_EQ(clip->Play(0, 0, 0, -1, 0), audio_result::Ok);
    EXPECT_TRUE(clip->IsPlaying());
    // 200 frames more than the clip holds: floats 0 to 1999 must be the samples, and floats 2000
    // to 2399 silence.
    const std::vector<float> out = Render(1200);
    EXPECT_EQ(Mismatch(out, AsOutput(samples)), -1);
    EXPECT_EQ(Mismatch(out, std::vector<float>(400, 0.0f), 2000), -1);
    EXPECT_FALSE(clip->IsPlaying());
}

TEST_F(ClipTest, PlayingAPlayingClipGoesOnWhereItIs)
{
    auto clip = Clip();
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->Play(0, 0, 0, -1, 0), audio_result::Ok);
    std::vector<float> out = Render(300);
    // The clip has only one buffer, and it is busy. A restart would put frame 0 at float 600 of
    // the joined output, so the comparison with the unbroken pattern would fail there.
    ASSERT_EQ(clip->Play(0, 0, 0, -1, 0), audio_result::Ok);
    const std::vector<float> rest = Render(700);
    out.insert(out.end(), rest.begin(), rest.end());
    EXPECT_EQ(Mismatch(out, AsOutput(samples)), -1);
}

TEST_F(ClipTest, StopKeepsThePositionAndPlayGoesOn)
{
    auto clip = Clip();
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->Play(0, 0, 0, -1, 0), audio_result::Ok);
    std::vector<float> out = Render(300);
    ASSERT_EQ(clip->Stop(), audio_result::Ok);
    EXPECT_FALSE(clip->IsPlaying());
    // This silence is not added to out: the next Play must continue with frame 300 as if the pause
    // had not happened.
    EXPECT_EQ(Mismatch(Render(200), std::vector<float>(400, 0.0f)), -1);
    ASSERT_EQ(clip->Play(0, 0, 0, -1, 0), audio_result::Ok);
    const std::vector<float> rest = Render(700);
    out.insert(out.end(), rest.begin(), rest.end());
    EXPECT_EQ(Mismatch(out, AsOutput(samples)), -1);

    // Reset puts a stopped clip back at its start; a clip that has ended plays from the start.
    ASSERT_EQ(clip->Play(0, 0, 0, -1, 0), audio_result::Ok);
    // Moves the position to frame 100, so that Reset has something to undo; without it the next
    // Play would go on from there.
    Render(100);
    ASSERT_EQ(clip->Stop(), audio_result::Ok);
    ASSERT_EQ(clip->Reset(), audio_result::Ok);
    ASSERT_EQ(clip->Play(0, 0, 0, -1, 0), audio_result::Ok);
    EXPECT_EQ(Mismatch(Render(1000), AsOutput(samples)), -1);
    ASSERT_EQ(clip->Play(0, 0, 0, -1, 0), audio_result::Ok);
    EXPECT_EQ(Mismatch(Render(1000), AsOutput(samples)), -1);
}

TEST_F(ClipTest, DuplicatesShareTheSamplesAndAFreeOneIsFound)
{
    for (const std::uint32_t flags : {0u, 0x200u}) {  // shared memory, and separately filled effect buffers
        SCOPED_TRACE(flags);
        auto clip = Clip(3, flags);
        ASSERT_TRUE(clip);
        // Three buffers have the indices 0 to 2, and an index past the last gives null.
        EXPECT_EQ(clip->GetBuffer(3), nullptr);
        ASSERT_EQ(clip->Play(0, 0, 0, -1, 0), audio_result::Ok);
        EXPECT_EQ(clip->GetFreeBuffer(), clip->GetBuffer(1));
        // Buffer 0 is busy, so this Play takes buffer 1 and leaves buffer 0 running. Nothing is
        // rendered between the two calls, so both copies start on the same output frame and their
        // sum is exactly twice each sample.
        ASSERT_EQ(clip->Play(0, 0, 0, -1, 0), audio_result::Ok);
        EXPECT_TRUE(clip->GetBuffer(0)->IsPlaying());
        EXPECT_TRUE(clip->GetBuffer(1)->IsPlaying());
        EXPECT_EQ(clip->GetFreeBuffer(), clip->GetBuffer(2));
        std::vector<float> twice = AsOutput(samples);
        for (float& value : twice)
            value *= 2.0f;
        EXPECT_EQ(Mismatch(Render(1000), twice), -1);
        EXPECT_FALSE(clip->IsPlaying());
    }
}

TEST_F(ClipTest, VolumeAndFrequencyApplyOnlyToClipsMadeToControlThem)
{
    const std::vector<float> plain = AsOutput(samples);
    auto fixed = Clip(1, 0);
    // Made without control flags, the clip ignores both the lower volume and the doubled rate, and
    // the output matches without any tolerance.
    ASSERT_EQ(fixed->Play(0, 0, -600, 2 * Rate, 0), audio_result::Ok);
    EXPECT_EQ(Mismatch(Render(1000), plain), -1);

    auto quieter = Clip(1, 0x80);  // volume in hundredths of a decibel: -6 dB is about half
    ASSERT_EQ(quieter->Play(0, 0, -600, -1, 0), audio_result::Ok);
    const std::vector<float> out = Render(1000);
    // -600 hundredths is -6 dB, a factor of 10^(-6/20) = 0.50119.
    for (std::size_t i = 0; i < plain.size(); ++i)
        ASSERT_NEAR(out[i], plain[i] * 0.50119f, 1e-4f) << i;

    auto faster = Clip(1, 0x20);  // twice the rate: every second frame, in half the time
    ASSERT_EQ(faster->Play(0, 0, 0, 2 * Rate, 0), audio_result::Ok);
    const std::vector<float> fast = Render(600);
    // Output frame 10 must be source frame 20, so floats 20 and 21 are compared with floats 40 and
    // 41. The 1000 frames last 500 output frames; frames 490 to 519 around the end are left
    // unchecked, and silence is required from 520 on.
    for (std::size_t frame = 0; frame < 490; ++frame)
        for (std::size_t channel = 0; channel < 2; ++channel)
            ASSERT_NEAR(fast[2 * frame + channel], plain[4 * frame + channel], 1e-4f) << frame;
    EXPECT_EQ(Mismatch(fast, std::vector<float>(2 * 80, 0.0f), 2 * 520), -1);
}

TEST_F(ClipTest, PanMovesAMonoClipToOneSide)
{
    // Takes the first 1000 interleaved values as 1000 mono frames; which channel they came from
    // does not matter here.
    const std::vector<std::int16_t> mono(samples.begin(), samples.begin() + 1000);
    const Bytes bytes = PatternBytes(mono);
    const WaveFormat format = WaveFormat::Pcm(1, Rate, 16);
    for (const std::int32_t pan : {-10000, 10000}) {
        SCOPED_TRACE(pan);
        std::unique_ptr<SoundClip> clip;
        ASSERT_EQ(device->CreateClipFromMemory(clip, bytes.data(), static_cast<std::uint32_t>(bytes.size()), &format,
                                               0x40, 1),
                  audio_result::Ok);
        ASSERT_EQ(clip->Play(0, 0, 0, -1, pan), audio_result::Ok);
        const std::vector<float> out = Render(1000);
        double near = 0, far = 0;
        for (std::size_t frame = 0; frame < 1000; ++frame) {
            // Output is interleaved, so for pan -10000 the near side is float 2 * frame and the
            // far side the one after it; for 10000 they swap.
            near += std::fabs(out[2 * frame + (pan < 0 ? 0 : 1)]);
            far += std::fabs(out[2 * frame + (pan < 0 ? 1 : 0)]);
        }
        // Makes sure the near side really sounds before the far side is held to under a hundredth
        // of it.
        EXPECT_GT(near, 10.0);
        EXPECT_LT(far, near / 100);
    }
}

TEST_F(ClipTest, RefusedWavesGiveNoClip)
{
    Bytes adpcm = FormatPayload(2, 2, 22050, 4, 512);
    wavebytes::Put16(adpcm, 0);
    const struct {
        const char* name;
        Bytes file;
    } refused[] = {
        {"empty data", wavebytes::PcmWave({})},
        {"not a wave", Bytes(100, 'x')},
        {"not pcm", wavebytes::Riff("WAVE", {wavebytes::Chunk("fmt ", adpcm), wavebytes::Chunk("data", Bytes(512))})},
        {"24-bit samples", wavebytes::PcmWave(Bytes(600), 2, 22050, 24)},
    };
    for (const auto& wave : refused) {
        SCOPED_TRACE(wave.name);
        const std::string bad = wavebytes::WriteTemp("refused-clip.wav", wave.file);
        std::unique_ptr<SoundClip> clip;
        // Failures are negative results; the exact code is left open for bad files, while the bad
        // arguments below must give InvalidArgument.
        EXPECT_LT(device->CreateClip(clip, bad.c_str(), 0, 1), 0);
        EXPECT_EQ(clip, nullptr);
        std::remove(bad.c_str());
    }
    // One pointer goes through all three refusals and must still be null at the end.
    std::unique_ptr<SoundClip> clip;
    EXPECT_LT(device->CreateClip(clip, "/nonexistent.wav", 0, 1), 0);
    EXPECT_EQ(device->CreateClip(clip, path.c_str(), 0, 0), audio_result::InvalidArgument);
    EXPECT_EQ(device->CreateClip(clip, nullptr, 0, 1), audio_result::InvalidArgument);
    EXPECT_EQ(clip, nullptr);
}

// The offset of this process's open file on path; -1 while it is not open.
long long OpenFileOffset(const std::string& path)
{
    namespace fs = std::filesystem;
    // The links in /proc/self/fd hold resolved paths, so a path that runs through a symbolic link
    // would never match without this.
    const fs::path wanted = fs::canonical(path);
    std::error_code error;
    // With an error code, a directory that cannot be opened gives an empty range instead of an
    // exception, and the answer is -1.
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd", error)) {
        // A descriptor can be closed by another thread while the list is read; read_symlink then
        // returns an empty path, which does not match.
        if (fs::read_symlink(entry.path(), error) != wanted)
            continue;
        std::ifstream info("/proc/self/fdinfo/" + entry.path().filename().string());
        std::string key;
        long long offset = -1;
        // The first line of an fdinfo file has the form "pos: 10240", read here as the key "pos:"
        // and the number 10240.
        if (info >> key >> offset && key == "pos:")
            return offset;
    }
    return -1;
}

TEST_F(ClipTest, AFillThatFailsFailsTheClipsCreation)
{
    // The samples lie past the reader's first buffer, so that filling reads the file again from
    // its start. Once the reader has opened it (it has measured the file: its offset is the
    // end), the file loses its chunks while the creation waits for the device.
    const std::string cut = wavebytes::WriteTemp(
        "cut-clip.wav", wavebytes::Riff("WAVE", {wavebytes::PcmFormatChunk(), wavebytes::Chunk("junk", Bytes(10000)),
                                                 wavebytes::Chunk("data", PatternBytes(Pattern(8000)))}));
    const auto length = static_cast<long long>(std::filesystem::file_size(cut));
    // The creating thread writes to clip and reads cut by reference. Both are declared before the
    // future, whose destructor waits for the thread, so they outlive it even when an assertion
    // leaves the test early.
    std::unique_ptr<SoundClip> clip;
    std::future<AudioResult> creating;
    {
        // Holds the creation back between opening the file and filling the buffer. The lock must
        // be released before anything waits for the future, or both threads would wait forever;
        // this inner scope sees to that on the early return of the assertion too.
        const platform::SoundContextLock deviceBusy;
        creating = std::async(std::launch::async, [&] { return device->CreateClip(clip, cut.c_str(), 0, 1); });
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The offset reaches the file's length once the reader has measured it; the limit of ten
        // seconds keeps a creation that never opens the file from hanging the test.
        while (OpenFileOffset(cut) != length && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(OpenFileOffset(cut), length) << "the creation never opened the wave";
        // Leaves just the 12-byte RIFF header, so a second reading from the start finds no format
        // and no data chunk.
        std::filesystem::resize_file(cut, 12);
    }
    EXPECT_LT(creating.get(), 0);
    EXPECT_EQ(clip, nullptr);
    std::remove(cut.c_str());
}

TEST_F(ClipTest, MemoryClipPlaysTheCallersBytes)
{
    // Declared before the clip and so destroyed after it; the test says nothing about releasing
    // the bytes earlier.
    const Bytes bytes = PatternBytes(samples);
    const WaveFormat format = WaveFormat::Pcm(2, Rate, 16);
    std::unique_ptr<SoundClip> clip;
    ASSERT_EQ(device->CreateClipFromMemory(clip, bytes.data(), static_cast<std::uint32_t>(bytes.size()), &format, 0, 1),
              audio_result::Ok);
    ASSERT_EQ(clip->Play(0, 0, 0, -1, 0), audio_result::Ok);
    EXPECT_EQ(Mismatch(Render(1000), AsOutput(samples)), -1);
}

// A clip over a buffer longer than its wave, as a caller may build one.
struct LongBuffer {
    // Builds a clip by hand from one mono 8000 Hz buffer and an opened wave, lets FillBuffer write
    // to it and returns what the whole buffer then holds. The wave passed in must have the same
    // layout, since the buffer's format is not taken from it.
    std::vector<std::uint8_t> Fill(const Bytes& waveFile, std::uint16_t bits, std::uint32_t bufferBytes, bool repeat)
    {
        const std::string file = wavebytes::WriteTemp("fill.wav", waveFile);
        auto output = platform::SoundOutput::Open();
        EXPECT_TRUE(output);
        if (!output)
            return {};
        SoundClip::Buffers buffers;
        buffers.push_back(output->CreateBuffer(platform::PcmLayout{1, 8000, bits}, bufferBytes, false));
        auto wave = std::make_unique<WaveFileIO>();
        EXPECT_EQ(wave->Open(file.c_str(), nullptr, WaveFileIO::ReadMode), audio_result::Ok);
        // The clip takes over the buffers and the reader. It is declared after output, so it is
        // destroyed first.
        SoundClip clip(std::move(buffers), bufferBytes, std::move(wave), 0);
        EXPECT_EQ(clip.FillBuffer(clip.GetBuffer(0), repeat), audio_result::Ok);
        std::uint8_t* bytes = nullptr;
        std::uint32_t length = 0;
        EXPECT_TRUE(clip.GetBuffer(0)->Lock(0, bufferBytes, &bytes, &length, nullptr, nullptr));
        // Copied while the lock is still held. If Lock fails and leaves both variables alone, the
        // copy is empty and the caller's comparison fails as well.
        std::vector<std::uint8_t> copy(bytes, bytes + length);
        clip.GetBuffer(0)->Unlock();
        std::remove(file.c_str());
        return copy;
    }
};

TEST(ClipFill, TheRestOfALongBufferIsSilenceOrTheWaveAgain)
{
    // 60 bytes of wave in a buffer of 100 leave 40 to fill. Silence is 0x80 for unsigned 8-bit
    // samples and 0 for 16-bit ones; with repeat the wave's first 40 bytes follow instead. An
    // empty wave has nothing to repeat, so the whole buffer becomes silence.
    const Bytes wave = wavebytes::Samples(60, 1);
    const struct {
        const char* name;
        std::uint16_t bits;
        bool repeat;
        Bytes waveBytes;
        Bytes expected;
    } cases[] = {
        {"8-bit, no repeat", 8, false, wave, [&] { Bytes b = wave; b.resize(100, 0x80); return b; }()},
        {"16-bit, no repeat", 16, false, wave, [&] { Bytes b = wave; b.resize(100, 0x00); return b; }()},
        {"8-bit, repeat", 8, true, wave,
         [&] { Bytes b = wave; b.insert(b.end(), wave.begin(), wave.begin() + 40); return b; }()},
        {"empty wave, repeat", 8, true, {}, Bytes(100, 0x80)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = wavebytes::PcmWave(c.waveBytes, 1, 8000, c.bits);
        EXPECT_EQ(LongBuffer().Fill(file, c.bits, 100, c.repeat), c.expected);
    }
}

}  // namespace
