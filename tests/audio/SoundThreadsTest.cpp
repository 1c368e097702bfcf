/*
 * Tests the parts of the sound code that run on more than one thread: the thread that refills a
 * playing stream, music events that pass through the main message queue, and an output whose
 * mixing rate changes while another thread uses it. The tests pull the output themselves with
 * Render, which makes the played position exact, but the refilling thread runs in real time. They
 * therefore pause between slices or poll for a condition before they check its work.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/AppTypes.h"
#include "app/EngineThread.h"
#include "app/MessagePump.h"
#include "app/ViewWindow.h"
#include "app/facade/EngineFacade.h"
#include "audio/AudioTypes.h"
#include "audio/MusicTrack.h"
#include "audio/SoundSystem.h"
#include "audio/StreamedClip.h"
#include "platform/MainQueue.h"
#include "platform/SoundOutput.h"
#include "tests/audio/Loopback.h"
#include "tests/audio/MusicFiles.h"
#include "tests/support/FactoryScope.h"

using namespace loopback;

namespace {

// Renders frames in slices, giving the stream thread a moment after each block.
std::vector<float> RenderSlowly(std::uint32_t frames, std::uint32_t slice)
{
    std::vector<float> out;
    for (std::uint32_t done = 0; done < frames; done += slice) {
        // The last slice is cut to what is left, so exactly the requested number of frames comes
        // back. The slice must not be zero, or the loop would never advance.
        const std::vector<float> part = Render(std::min(slice, frames - done));
        out.insert(out.end(), part.begin(), part.end());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return out;
}

// Waits for a condition that another thread brings about; false when it never came.
template <typename Condition>
bool Eventually(Condition condition)
{
    // The steady clock keeps the limit of ten seconds unaffected by changes to the system time.
    // The limit matters only on failure, since a condition that holds returns within about a
    // millisecond.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class StreamThreadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        system = std::make_unique<SoundSystem>(nullptr);
        ASSERT_TRUE(system->HasDevice()) << "the loopback sound device cannot be opened";
        path = wavebytes::WriteTemp("threaded-stream.wav", wavebytes::PcmWave(PatternBytes(wave)));
        ASSERT_TRUE(system->OpenStream(path.c_str()));
        // The notify size is in bytes; at 4 bytes per stereo 16-bit frame this gives the block
        // length in frames, the unit that Render takes.
        block = system->GetStream()->GetNotifySize() / 4;
    }
    void TearDown() override
    {
        // Ends the stream before its file is removed.
        system.reset();
        std::remove(path.c_str());
    }

    std::unique_ptr<SoundSystem> system;
    std::vector<std::int16_t> wave = Pattern(24000, 9);  // about 1.1 s, not a whole number of blocks
    std::string path;
    std::uint32_t block = 0;
};

TEST_F(StreamThreadTest, TheStreamThreadKeepsALoopingWaveGoing)
{
    ASSERT_TRUE(system->PlayStream(true));
    // Forty blocks are two and a half times the sixteen-block buffer, so most of what is heard was
    // written by the refilling thread. Slices of a quarter block give that thread several pauses
    // per block to keep up.
    const std::vector<float> out = RenderSlowly(40 * block, block / 4);
    const std::vector<float> expected = AsOutput(wave);
    // Checks each complete pass of the wave. A pass is 24000 frames and not a whole number of
    // blocks, so the joins fall inside blocks, and a gap or a repeated piece there would shift all
    // that follows.
    for (std::size_t frame = 0; frame + wave.size() / 2 <= out.size() / 2; frame += wave.size() / 2)
        ASSERT_EQ(Mismatch(out, expected, 2 * frame), -1) << "from frame " << frame;
    system->StopStream();
    // Playing must have ended by the time StopStream returns, and another block of output must be
    // silent.
    EXPECT_FALSE(system->GetStream()->IsPlaying());
    EXPECT_EQ(Mismatch(Render(block), std::vector<float>(2 * block, 0.0f)), -1);
}

TEST_F(StreamThreadTest, AWaveStreamedOnceEndsInSilence)
{
    ASSERT_TRUE(system->PlayStream(false));
    // Twenty-four blocks go past the end of the sixteen-block buffer, so if old samples were left
    // in it they would be heard again after the wave.
    const std::vector<float> out = RenderSlowly(24 * block, block / 4);
    EXPECT_EQ(Mismatch(out, AsOutput(wave)), -1);
    // The output has one float for each sample of the wave, so the silence starts at offset
    // wave.size().
    EXPECT_EQ(Mismatch(out, std::vector<float>(out.size() - wave.size(), 0.0f), wave.size()), -1);
    // Nobody called StopStream here: the stream has to stop by itself once the wave is over.
    EXPECT_FALSE(system->GetStream()->IsPlaying());
}

TEST_F(StreamThreadTest, ResettingAPlayingStreamStopsItsThreadFirst)
{
    ASSERT_TRUE(system->PlayStream(true));
    // Goes more than once round the buffer, so that the reset has a used buffer and a moved write
    // position to bring back to the start.
    RenderSlowly(20 * block, block / 4);
    system->ResetStream();
    EXPECT_FALSE(system->GetStream()->IsPlaying());
    EXPECT_EQ(system->GetStream()->GetNextWriteOffset(), 0u);
    // Posted while no stream is playing, so it stays pending. The next run must still begin at the
    // wave's first sample and play four blocks, or 8 * block samples, without a fault.
    system->GetNotifyEvent().Notify();  // a notification of the last run, taken by no thread
    ASSERT_TRUE(system->PlayStream(true));
    EXPECT_EQ(Mismatch(RenderSlowly(4 * block, block / 4), AsOutput(std::vector<std::int16_t>(
                                                                  wave.begin(), wave.begin() + 8 * block))),
              -1);
}

TEST_F(StreamThreadTest, ReopeningAndDestroyingWhileStreamingEndTheThread)
{
    // There is no output to compare. The test passes if both ways of ending a running stream,
    // opening another one over it and destroying the system, return without hanging or crashing.
    ASSERT_TRUE(system->PlayStream(true));
    RenderSlowly(2 * block, block / 4);
    ASSERT_TRUE(system->OpenStream(path.c_str()));
    ASSERT_TRUE(system->PlayStream(false));
    RenderSlowly(2 * block, block / 4);
    system.reset();
}

TEST_F(StreamThreadTest, AThreadEndedByAFailedRefillLeavesNoQuitForTheNextOne)
{
    // A wave longer than the buffer, cut short once the buffer holds its start: the refill
    // after the first notification fails and ends the thread.
    const std::string cut =
        wavebytes::WriteTemp("cut-stream.wav", wavebytes::PcmWave(PatternBytes(Pattern(100000, 3))));
    ASSERT_TRUE(system->OpenStream(cut.c_str()));
    ASSERT_TRUE(system->PlayStream(true));
    // Leaves just the 44-byte header. The buffer was filled before this, so the first block still
    // plays and only the refill finds no samples.
    std::filesystem::resize_file(cut, 44);
    StreamSignal& signal = system->GetNotifyEvent();
    // Sixteen frames past the first block boundary, enough to raise one notification but not a
    // second.
    Render(block + 16);
    // Waits until the thread has taken the notification. Stopping earlier could end the thread by
    // the quit request, and the failed refill would not be tested.
    ASSERT_TRUE(Eventually([&] { return signal.Pending() == 0; })) << "the stream thread took no notification";
    system->StopStream();  // its quit request finds the thread already ended
    // The failed refill must not have moved the write position.
    EXPECT_EQ(system->GetStream()->GetNextWriteOffset(), 0u);

    ASSERT_TRUE(system->OpenStream(path.c_str()));
    ASSERT_TRUE(system->PlayStream(true));
    Render(2 * block + 16);
    // The result is kept instead of asserted at once, so that the stream is stopped before
    // anything is checked.
    const bool refilled = Eventually([&] { return signal.Pending() == 0; });
    system->StopStream();
    EXPECT_TRUE(refilled) << "the new stream's thread ended at once";
    // Read after StopStream, because an empty signal says that a notification was taken, not that
    // its block is written yet. Two boundaries were passed, so two blocks must have been refilled.
    EXPECT_EQ(system->GetStream()->GetNextWriteOffset(), 2 * system->GetStream()->GetNotifySize());
    std::remove(cut.c_str());
}

int TakeMusicMessages(std::int32_t id)
{
    int found = 0;
    platform::Message message;
    // Empties the whole queue: messages of other kinds or for other ids are taken out and dropped
    // as well, and only the matching ones are counted.
    while (platform::MainQueue::Instance().Peek(message))
        if (message.id == MusicEventMessage && message.lparam == id)
            ++found;
    return found;
}

class MusicThreadTest : public ::testing::Test {
protected:
    // The track is encoded once for the whole suite, as the tests only read it. A failed encoding
    // leaves an empty name, which SetUp turns into a fatal failure of each test.
    static void SetUpTestSuite() { file = new std::string(musicfiles::MakeMp3("threaded-music", 6000)); }
    static void TearDownTestSuite()
    {
        std::remove(file->c_str());
        delete file;
    }
    void SetUp() override { ASSERT_FALSE(file->empty()) << "lame could not encode the test music"; }

    static std::string* file;
};

std::string* MusicThreadTest::file = nullptr;

TEST_F(MusicThreadTest, TheNotificationTravelsFromTheWindowToTheTrack)
{
    FactoryScope scope{RegisterAppTypes, RegisterAudioTypes};
    // The system has to come from the facade, because the window is given no sound system below
    // and must reach this same one when it handles the message.
    SoundSystem* sound = EngineFacade::Instance()->GetSoundSystem(nullptr);
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(sound->HasDevice()) << "the loopback sound device cannot be opened";
    constexpr std::int32_t id = 12;
    // Drops messages left over from earlier, which would otherwise count as a delivery.
    TakeMusicMessages(id);
    sound->LoadMusic(id, file->c_str(), true);
    sound->LoadMusic(id, "/nonexistent/other.mp3", false);  // the first track stays
    sound->PlayMusic(id);

    const std::vector<float> reference = AsOutput(musicfiles::Decoded(*file));
    ViewWindow window(nullptr, nullptr, 0, 0, 640, 480);
    int delivered = 0;
    // Renders in short steps and stops at the first delivery, so the track has not played on when
    // the comparison below expects its start. The limit of 40 steps ends the test if no message
    // arrives.
    for (int step = 0; step < 40 && delivered == 0; ++step) {
        Render(441);
        platform::Message message;
        while (platform::MainQueue::Instance().Peek(message))
            if (message.id == MusicEventMessage) {
                EXPECT_EQ(message.lparam, id);
                window.HandleMessage(nullptr, message.id, message.wparam, message.lparam);
                ++delivered;
            }
    }
    // The inner loop drains the queue, so a second message from the same step would be counted and
    // fail here.
    ASSERT_EQ(delivered, 1);
    // The looping track was rewound by its own events and plays from the start again (the
    // decoder may differ by a step or two after seeking).
    EXPECT_EQ(Mismatch(Render(882), std::vector<float>(reference.begin(), reference.begin() + 2 * 882), 0, 2), -1);
    sound->StopMusic(id);
    EXPECT_EQ(Mismatch(Render(441), std::vector<float>(882, 0.0f)), -1);
}

TEST_F(MusicThreadTest, TracksTakeCallsFromTwoThreadsAtOnce)
{
    auto system = std::make_unique<SoundSystem>(nullptr);
    ASSERT_TRUE(system->HasDevice()) << "the loopback sound device cannot be opened";
    system->LoadMusic(1, file->c_str(), true);
    system->LoadMusic(2, file->c_str(), false);
    std::atomic<bool> done{false};
    std::thread engine([&] {
        for (int i = 0; i < 300; ++i) {
            // Even steps use the looping track and odd ones the other. The different step lengths
            // for rewinding and stopping mix the calls: step 0 plays, rewinds and stops track 1,
            // step 15 does the same to track 2, and step 1 only plays.
            const std::int32_t id = 1 + i % 2;
            system->PlayMusic(id);
            if (i % 3 == 0)
                system->RewindMusic(id);
            if (i % 5 == 0)
                system->StopMusic(id);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        done = true;
    });
    while (!done) {
        Render(2000);
        platform::Message message;
        while (platform::MainQueue::Instance().Peek(message))
            if (message.id == MusicEventMessage)
                system->HandleMusicEvents(static_cast<std::int32_t>(message.lparam));
        // Also called without a message, so that event handling meets the other thread's calls
        // more often.
        system->HandleMusicEvents(1);
    }
    // The thread uses locals by reference, so it must end before they do. What follows then has
    // the tracks to itself.
    engine.join();
    // Silences the second track, whatever state the loop left it in, so that the comparison hears
    // track 1 alone from its start.
    system->StopMusic(2);
    system->PlayMusic(1);
    system->RewindMusic(1);
    const std::vector<float> reference = AsOutput(musicfiles::Decoded(*file));
    EXPECT_EQ(Mismatch(Render(441), std::vector<float>(reference.begin(), reference.begin() + 882), 0, 2), -1);
    // The system goes before the queue is emptied, so it can add no more messages for later tests
    // to find.
    system.reset();
    TakeMusicMessages(1);
    TakeMusicMessages(2);
}

}  // namespace

namespace {

// Trigger (under the thread sanitizer): SetListener and CreateBuffer read the output's context
// outside the context lock while another thread's SetFormat replaces it.
TEST(OutputThreadsTest, TheListenerAndNewBuffersMeetAMixingRateChangeOnAnotherThread)
{
    (void)OpenDevice();  // chooses the loopback device
    // A separate output, opened after the loopback device was chosen, so that the format changes
    // are made on an object of this test alone.
    std::unique_ptr<platform::SoundOutput> output = platform::SoundOutput::Open();
    ASSERT_NE(output, nullptr) << "the loopback sound device cannot be opened";
    const platform::PcmLayout mono{1, Rate, 16};
    std::atomic<bool> changing{true};
    std::thread rates([&] {
        // Alternates between half and full rate, so each call is a real change. The last step, 19,
        // is odd and leaves the output at the full rate.
        for (int i = 0; i < 20; ++i)
            EXPECT_TRUE(output->SetFormat(2, i % 2 ? Rate : Rate / 2, 16));
        changing = false;
    });
    platform::ListenerPlacement placement;
    while (changing) {
        // Turns x into 1 - x, so the position switches between two values instead of staying the
        // same.
        placement.position.x = -placement.position.x + 1.0f;
        output->SetListener(placement);
        // The results are not checked while the rate is changing, and the buffer is given up at
        // once. The checks after the join show that the output still works.
        output->CreateBuffer(mono, 400, false, true);
    }
    rates.join();
    EXPECT_TRUE(output->SetListener(placement));
    auto buffer = output->CreateBuffer(mono, 400, false, true);
    ASSERT_NE(buffer, nullptr);
    EXPECT_TRUE(buffer->IsOpen());
    EXPECT_TRUE(buffer->Play(false));
}

}  // namespace
