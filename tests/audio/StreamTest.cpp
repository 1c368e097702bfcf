/*
 * Plays small waves through a StreamedClip on the loopback device and compares the rendered
 * samples with the wave that went in. Each test but the last starts a clip with Stream() and then
 * alternates rendering and refilling: the clip's callback only raises signals, and RenderAndRefill
 * answers each count with one HandleNotification. Rendering a few blocks at a time matters,
 * because a refill must land before the buffer comes round to that block again. The last test
 * checks which arguments are refused.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>

#include "audio/AudioDevice.h"
#include "audio/BufferFlags.h"
#include "audio/StreamedClip.h"
#include "tests/audio/Loopback.h"

using namespace loopback;

namespace {

constexpr std::uint32_t BlockFrames = 100;
// A frame is two 16-bit samples, hence four bytes; a block is 400 bytes and the buffer of 16
// blocks holds 1600 frames.
constexpr std::uint32_t BlockBytes = BlockFrames * 4;

class StreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        device = OpenDevice();
        ASSERT_NE(device, nullptr) << "the loopback sound device cannot be opened";
    }

    // Fills the whole buffer before starting it. The checks are EXPECT because ASSERT cannot be
    // used in a function that returns a value, so callers must test the result for null.
    std::unique_ptr<StreamedClip> Stream(const std::vector<std::int16_t>& wave, bool loop)
    {
        path = wavebytes::WriteTemp("stream.wav", wavebytes::PcmWave(PatternBytes(wave)));
        std::unique_ptr<StreamedClip> clip;
        EXPECT_EQ(device->CreateStreamedClip(clip, path.c_str(), 0, 16, BlockBytes, [this] { ++signals; }),
                  audio_result::Ok);
        // The name can go at once: the clip reads on through the file it has already opened.
        std::remove(path.c_str());
        if (!clip)
            return nullptr;
        EXPECT_EQ(clip->GetBufferSize(), 16 * BlockBytes);
        EXPECT_EQ(clip->FillBuffer(clip->GetBuffer(0), loop), audio_result::Ok);
        // The buffer goes round even for a wave that plays once; loop only decides what the fills
        // do at the wave's end.
        EXPECT_EQ(clip->Play(0, play_flag::Looping, 0, -1, 0), audio_result::Ok);
        return clip;
    }

    // Renders frames and handles every notification given meanwhile, as the stream thread does.
    std::vector<float> RenderAndRefill(StreamedClip& clip, std::uint32_t frames, bool loop)
    {
        std::vector<float> out = Render(frames);
        for (; signals > 0; --signals)
            EXPECT_EQ(clip.HandleNotification(loop), audio_result::Ok);
        return out;
    }

    std::unique_ptr<AudioDevice> device;
    std::string path;
    std::atomic<int> signals{0};
};

TEST_F(StreamTest, AWaveShorterThanABlockPlaysOnceThenTheBufferStops)
{
    const auto wave = Pattern(60);
    auto clip = Stream(wave, false);
    ASSERT_TRUE(clip);
    // Stops one frame short of the block's end; the single frame rendered next brings the
    // notification.
    std::vector<float> out = Render(BlockFrames - 1);
    EXPECT_EQ(signals.load(), 0) << "no notification before the end of the first block";
    const std::vector<float> last = RenderAndRefill(*clip, 1, false);
    out.insert(out.end(), last.begin(), last.end());
    EXPECT_TRUE(clip->IsFillingWithSilence());
    EXPECT_FALSE(clip->IsPlaying());
    EXPECT_EQ(Mismatch(out, AsOutput(wave)), -1);
    EXPECT_EQ(Mismatch(out, std::vector<float>(2 * 40, 0.0f), 2 * 60), -1);
    EXPECT_EQ(Mismatch(Render(BlockFrames), std::vector<float>(2 * BlockFrames, 0.0f)), -1);
}

TEST_F(StreamTest, ALoopingStreamRefillsEachPlayedBlockAndGoesOnWithTheWave)
{
    const std::uint32_t waveFrames = 250;  // two and a half blocks: refills cross the wave's end
    const auto wave = Pattern(waveFrames, 11);
    auto clip = Stream(wave, true);
    ASSERT_TRUE(clip);
    std::vector<float> out;
    for (int block = 0; block < 48; ++block) {
        const std::vector<float> part = RenderAndRefill(*clip, BlockFrames, true);
        out.insert(out.end(), part.begin(), part.end());
    }
    EXPECT_EQ(clip->GetNextWriteOffset(), 0u);  // 48 refills, three times round the buffer
    EXPECT_FALSE(clip->IsFillingWithSilence());
    EXPECT_EQ(clip->GetBytesPlayed(), 48u * BlockBytes);
    const std::vector<float> expected = AsOutput(wave);
    // 4800 frames are rendered, so the 250-frame wave is compared 19 times and the last 50 frames
    // are left out.
    for (std::size_t frame = 0; frame + waveFrames <= out.size() / 2; frame += waveFrames)
        ASSERT_EQ(Mismatch(out, expected, 2 * frame), -1) << "from frame " << frame;
}

TEST_F(StreamTest, ANonLoopingStreamEndsWithSilenceAfterTheWave)
{
    const std::uint32_t waveFrames = 1730;  // longer than the buffer of 1600 frames
    const auto wave = Pattern(waveFrames, 3);
    auto clip = Stream(wave, false);
    ASSERT_TRUE(clip);
    std::vector<float> out;
    // The limit of 24 blocks ends the loop if the clip never stops. Frames 1700 to 1799 hold the
    // last 30 frames of the wave and 70 of silence, so the stop is expected after 18 blocks.
    for (int block = 0; block < 24 && clip->IsPlaying(); ++block) {
        const std::vector<float> part = RenderAndRefill(*clip, BlockFrames, false);
        out.insert(out.end(), part.begin(), part.end());
    }
    EXPECT_FALSE(clip->IsPlaying());
    ASSERT_EQ(out.size(), 2u * 1800);  // stopped at the notification after the wave's end
    EXPECT_EQ(Mismatch(out, AsOutput(wave)), -1);
    EXPECT_EQ(Mismatch(out, std::vector<float>(2 * 70, 0.0f), 2 * waveFrames), -1);
}

TEST_F(StreamTest, ResetStartsOverFromTheWavesStart)
{
    const auto wave = Pattern(500, 5);
    auto clip = Stream(wave, true);
    ASSERT_TRUE(clip);
    // The fill and three refills have read 1900 frames, 400 into the fourth pass of the wave, so
    // going on without Reset would fail the comparison below.
    RenderAndRefill(*clip, 3 * BlockFrames, true);
    ASSERT_EQ(clip->Stop(), audio_result::Ok);
    ASSERT_EQ(clip->Reset(), audio_result::Ok);
    EXPECT_EQ(clip->GetNextWriteOffset(), 0u);
    ASSERT_EQ(clip->FillBuffer(clip->GetBuffer(0), true), audio_result::Ok);
    ASSERT_EQ(clip->Play(0, play_flag::Looping, 0, -1, 0), audio_result::Ok);
    std::vector<float> out;
    for (int block = 0; block < 5; ++block) {
        const std::vector<float> part = RenderAndRefill(*clip, BlockFrames, true);
        out.insert(out.end(), part.begin(), part.end());
    }
    EXPECT_EQ(Mismatch(out, AsOutput(wave)), -1);
}

TEST_F(StreamTest, RefusedStreams)
{
    std::unique_ptr<StreamedClip> clip;
    const auto noSignal = std::function<void()>();
    EXPECT_LT(device->CreateStreamedClip(clip, "/nonexistent.wav", 0, 16, BlockBytes, [] {}), 0);
    path = wavebytes::WriteTemp("stream-args.wav", wavebytes::PcmWave(PatternBytes(Pattern(10))));
    EXPECT_EQ(device->CreateStreamedClip(clip, path.c_str(), 0, 16, BlockBytes, noSignal), audio_result::InvalidArgument);
    EXPECT_EQ(device->CreateStreamedClip(clip, path.c_str(), 0, 16, 0, [] {}), audio_result::InvalidArgument);
    // 0x10000 blocks of 0x10000 bytes make 2^32, which wraps to 0 in 32 bits.
    EXPECT_EQ(device->CreateStreamedClip(clip, path.c_str(), 0, 0x10000, 0x10000, [] {}),
              audio_result::InvalidArgument);
    EXPECT_EQ(clip, nullptr);
    std::remove(path.c_str());
}

}  // namespace
