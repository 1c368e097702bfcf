/*
 * Plays a short mp3 through MusicTrack into the loopback output and compares the result with the
 * same file decoded separately. Output advances only when a test renders, so positions can be
 * checked to the frame. The end of a track shows in two places: a message in the main queue, which
 * the tests look for, and an event kept for the track, which takes effect when HandleEvents is
 * called. The file and its decoded samples are shared by the suite, while each test opens its own
 * device before it makes a track.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "app/MessagePump.h"
#include "audio/AudioDevice.h"
#include "audio/MusicTrack.h"
#include "audio/SoundClip.h"
#include "platform/MainQueue.h"
#include "tests/audio/Loopback.h"
#include "tests/audio/MusicFiles.h"

using namespace loopback;

namespace {

// Counted in frames, while the sample vectors hold two floats a frame: 4 * Step frames are
// compared with 8 * Step floats.
constexpr std::uint32_t Step = 441;  // 20 ms of output

// The music messages waiting in the main queue for a track id.
int TakeMusicMessages(std::int32_t id)
{
    int found = 0;
    platform::Message message;
    // Each Peek takes a message out, which is what ends the loop; messages of other kinds or ids
    // are dropped too, not kept for later.
    while (platform::MainQueue::Instance().Peek(message))
        if (message.id == MusicEventMessage && message.lparam == id)
            ++found;
    return found;
}

class MusicTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Made once for the suite. Whether it worked is asserted in SetUp, so that each test fails
        // with the reason.
        file = new std::string(musicfiles::MakeMp3("music", 8000));
        reference = new std::vector<float>(AsOutput(musicfiles::Decoded(*file)));
    }
    static void TearDownTestSuite()
    {
        std::remove(file->c_str());
        delete file;
        delete reference;
    }

    void SetUp() override
    {
        ASSERT_FALSE(file->empty()) << "lame could not encode the test music";
        // Decoding need not give exactly the 8000 frames encoded. 7000 is enough for the longest
        // fixed range read below, 16 * Step = 7056 floats or 3528 frames.
        ASSERT_GE(reference->size(), 2u * 7000) << "the test music does not decode";
        device = OpenDevice();
        ASSERT_NE(device, nullptr) << "the loopback sound device cannot be opened";
        // Discards completion messages an earlier test left under the same id.
        TakeMusicMessages(Id);
    }

    // Renders in steps until a completion message arrives (or limit frames have passed);
    // answers the frames rendered up to the message.
    std::uint32_t RenderToCompletion(std::vector<float>& out, std::uint32_t limit)
    {
        // The answer is a whole number of steps: a message found after the third one gives 882 +
        // 441 = 1323, though the track may have ended anywhere within that step.
        for (std::uint32_t frames = 0; frames < limit; frames += Step) {
            const std::vector<float> part = Render(Step);
            out.insert(out.end(), part.begin(), part.end());
            if (TakeMusicMessages(Id) > 0)
                return frames + Step;
        }
        // 0 can only mean that no message came, since a completion answers at least one step. The
        // rendered samples are in out either way.
        return 0;
    }

    std::uint32_t Frames() const { return static_cast<std::uint32_t>(reference->size() / 2); }

    static constexpr std::int32_t Id = 7;
    static std::string* file;
    static std::vector<float>* reference;
    std::unique_ptr<AudioDevice> device;
};

std::string* MusicTest::file = nullptr;
std::vector<float>* MusicTest::reference = nullptr;

TEST_F(MusicTest, ATrackPlaysTheDecodedSamplesAndAnnouncesItsEnd)
{
    MusicTrack track(nullptr, file->c_str(), Id, false);
    ASSERT_FALSE(track.IsSilent());
    track.Play();
    std::vector<float> out;
    // Ten steps beyond the track's length leave room for the message to arrive late.
    const std::uint32_t rendered = RenderToCompletion(out, Frames() + 10 * Step);
    ASSERT_GT(rendered, 0u) << "no completion message";
    // The end must not be announced before the last sample has been rendered.
    EXPECT_GE(rendered, Frames());
    EXPECT_EQ(Mismatch(out, *reference), -1);
    // What follows the music in the last step must be silence. With 8000 frames, for example, the
    // message can come after 19 steps at the earliest, 8379 frames, which leaves 379 frames of
    // zeros.
    EXPECT_EQ(Mismatch(out, std::vector<float>(out.size() - reference->size(), 0.0f), reference->size()), -1);
}

TEST_F(MusicTest, ALoopingTrackRewindsAtItsEndAndPlaysOn)
{
    MusicTrack track(nullptr, file->c_str(), Id, true);
    track.Play();
    std::vector<float> out;
    ASSERT_GT(RenderToCompletion(out, Frames() + 10 * Step), 0u);
    // The message alone changes nothing; handling the event is what rewinds the track and keeps it
    // running.
    track.HandleEvents();
    EXPECT_TRUE(track.IsRunning());
    EXPECT_EQ(track.PlayedFrames(), 0u);
    const std::vector<float> again = Render(4 * Step);
    // After a rewind the samples may differ from the first decoding by up to two sample steps,
    // hence the last argument.
    EXPECT_EQ(Mismatch(again, std::vector<float>(reference->begin(), reference->begin() + 8 * Step), 0, 2), -1);
}

TEST_F(MusicTest, OneHandlingDrainsEveryQueuedEvent)
{
    MusicTrack track(nullptr, file->c_str(), Id, true);
    track.Play();
    std::vector<float> out;
    ASSERT_GT(RenderToCompletion(out, Frames() + 10 * Step), 0u);
    track.Play();  // at its end: completes again at once, a second event behind the first
    EXPECT_EQ(TakeMusicMessages(Id), 1);
    // Two events wait here, one from the end reached above and one from the second Play; this
    // single call must consume both.
    track.HandleEvents();
    const std::vector<float> start = Render(4 * Step);
    // A later message finds the queue empty: the track plays on instead of rewinding again.
    track.HandleEvents();
    // Had an event been left over, the second handling would have rewound the track and this would
    // read 0 instead of 1764.
    EXPECT_EQ(track.PlayedFrames(), 4 * Step);
    const std::vector<float> next = Render(4 * Step);
    EXPECT_EQ(Mismatch(start, std::vector<float>(reference->begin(), reference->begin() + 8 * Step), 0, 2), -1);
    EXPECT_EQ(Mismatch(next, std::vector<float>(reference->begin() + 8 * Step, reference->begin() + 16 * Step), 0, 2),
              -1);
}

TEST_F(MusicTest, ANonLoopingTrackStaysAtItsEndEvenWhenPlayedAgain)
{
    MusicTrack track(nullptr, file->c_str(), Id, false);
    track.Play();
    std::vector<float> out;
    ASSERT_GT(RenderToCompletion(out, Frames() + 10 * Step), 0u);
    track.HandleEvents();
    EXPECT_FALSE(track.IsRunning());
    const std::vector<float> silence(2 * 4 * Step, 0.0f);
    EXPECT_EQ(Mismatch(Render(4 * Step), silence), -1);
    track.Play();
    EXPECT_EQ(Mismatch(Render(4 * Step), silence), -1);
    // Neither the eight silent steps nor the second Play moved the position past the end.
    EXPECT_EQ(track.PlayedFrames(), Frames());
}

TEST_F(MusicTest, StopKeepsThePositionAndRewindGoesBackToTheStart)
{
    MusicTrack track(nullptr, file->c_str(), Id, false);
    track.Play();
    std::vector<float> out = Render(3 * Step);
    track.Stop();
    EXPECT_EQ(track.PlayedFrames(), 3 * Step);
    // A stopped track gives silence, and this step must not use up any of the music.
    EXPECT_EQ(Mismatch(Render(Step), std::vector<float>(2 * Step, 0.0f)), -1);
    track.Play();
    const std::vector<float> rest = Render(3 * Step);
    out.insert(out.end(), rest.begin(), rest.end());
    // The three steps before the stop and the three after it are joined and compared without
    // tolerance, so a sample lost or repeated at the seam would show.
    EXPECT_EQ(Mismatch(out, std::vector<float>(reference->begin(), reference->begin() + 12 * Step)), -1);

    // Rewinding a running track needs no new Play: the start is heard at once.
    track.Rewind();
    EXPECT_EQ(Mismatch(Render(2 * Step), std::vector<float>(reference->begin(), reference->begin() + 4 * Step), 0, 2),
              -1);
    track.Stop();
    // On a stopped track the rewind moves only the position; it stays silent until Play.
    track.Rewind();
    EXPECT_EQ(track.PlayedFrames(), 0u);
    EXPECT_EQ(Mismatch(Render(Step), std::vector<float>(2 * Step, 0.0f)), -1);
    track.Play();
    EXPECT_EQ(Mismatch(Render(Step), std::vector<float>(reference->begin(), reference->begin() + 2 * Step), 0, 2), -1);
}

TEST_F(MusicTest, AFileThatCannotBePlayedGivesASilentTrackWithoutEvents)
{
    const std::string garbage = wavebytes::WriteTemp("garbage.mp3", wavebytes::Bytes(5000, 0x11));
    // Two ways to fail: a file that cannot be opened, and one that opens but holds no music.
    for (const std::string& path : {std::string("/nonexistent/music.mp3"), garbage}) {
        SCOPED_TRACE(path);
        MusicTrack track(nullptr, path.c_str(), Id, true);
        EXPECT_TRUE(track.IsSilent());
        track.Play();
        track.Rewind();
        EXPECT_EQ(Mismatch(Render(4 * Step), std::vector<float>(2 * 4 * Step, 0.0f)), -1);
        track.Stop();
        // With no events queued this must not start the track, even though it was made to loop.
        track.HandleEvents();
        EXPECT_FALSE(track.IsRunning());
        EXPECT_EQ(TakeMusicMessages(Id), 0);
    }
    std::remove(garbage.c_str());
}

}  // namespace

namespace {

// Trigger: the old track's voice and buffer names are the new device's first: its feed filled
// the new clip's samples with music, and its destruction deleted the new clip's voice, after
// which the clip's Play failed with DeviceError.
TEST_F(MusicTest, ATrackOfAnEndedDeviceLeavesTheNextDevicesVoicesAlone)
{
    auto old = std::make_unique<MusicTrack>(nullptr, file->c_str(), Id, false);
    ASSERT_FALSE(old->IsSilent());
    old->Play();
    // Closed before the next one is opened; assigning directly would open the new device while the
    // old one still lives.
    device.reset();
    device = OpenDevice();
    ASSERT_NE(device, nullptr);
    const std::vector<std::int16_t> samples = Pattern(2000);
    const wavebytes::Bytes bytes = PatternBytes(samples);
    const WaveFormat format = WaveFormat::Pcm(2, Rate, 16);
    std::unique_ptr<SoundClip> clip;
    ASSERT_EQ(device->CreateClipFromMemory(clip, bytes.data(), static_cast<std::uint32_t>(bytes.size()), &format, 0, 1),
              audio_result::Ok);
    ASSERT_EQ(clip->Play(0, 0, 0, -1, 0), audio_result::Ok);

    // Both calls reach a track whose device has ended: Play must not make it run, nor may either
    // disturb the new clip.
    old->Stop();
    old->Play();
    EXPECT_FALSE(old->IsRunning());
    const std::vector<float> out = Render(1000);
    EXPECT_EQ(Mismatch(out, AsOutput(std::vector<std::int16_t>(samples.begin(), samples.begin() + 2000))), -1);
    // Destroying the old track while the clip plays shows that it deletes no voice of the new
    // device.
    old.reset();
    EXPECT_TRUE(clip->IsPlaying());
    EXPECT_EQ(clip->Stop(), audio_result::Ok);
    EXPECT_EQ(clip->Play(0, 0, 0, -1, 0), audio_result::Ok);
    const std::vector<float> rest = Render(1000);
    // The clip went on from where it was stopped: the first 1000 stereo frames used 2000 samples,
    // so the rest begins at sample 2000.
    EXPECT_EQ(Mismatch(rest, AsOutput(std::vector<std::int16_t>(samples.begin() + 2000, samples.end()))), -1);
}

}  // namespace
