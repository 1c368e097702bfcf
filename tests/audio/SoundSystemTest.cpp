/*
 * Checks SoundSystem by its return values and by the samples it renders. The fixture opens a
 * system on the loopback device and writes two effect files; the tests load these or other
 * byte-built waves, start them by id, by an entity's cue or as the stream, and then pull output
 * with Render. Mismatch gives -1 when the expected values are found at an offset, and that offset
 * counts floats, two to an output frame, so frame 1000 is offset 2000. Since the output moves on
 * as a test renders it, the order and length of the Render calls decide what each comparison sees.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include "audio/SoundSystem.h"
#include "audio/StreamedClip.h"
#include "platform/BufferReleases.h"
#include "scene/Entity.h"
#include "scene/StateSound.h"
#include "tests/audio/Loopback.h"
#include "tests/audio/MusicFiles.h"

using namespace loopback;
using wavebytes::Bytes;

namespace {

class SoundSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The assertion below is fatal, so without a device the test body does not run and cannot
        // fail in confusing ways further on.
        system = std::make_unique<SoundSystem>(nullptr);
        ASSERT_TRUE(system->HasDevice()) << "the loopback sound device cannot be opened";
        effectA = wavebytes::WriteTemp("effect-a.wav", wavebytes::PcmWave(PatternBytes(samplesA)));
        effectB = wavebytes::WriteTemp("effect-b.wav", wavebytes::PcmWave(PatternBytes(samplesB)));
    }
    void TearDown() override
    {
        // The system goes first, so nothing in it can still be using the files when they are
        // removed. A test that has already reset it loses nothing, as resetting an empty pointer
        // does nothing.
        system.reset();
        std::remove(effectA.c_str());
        std::remove(effectB.c_str());
    }

    std::unique_ptr<SoundSystem> system;
    // Pattern counts stereo frames, not samples: 1000 frames are 2000 values, which fill
    // Render(1000) exactly. The two patterns start from different arguments so that a test can
    // tell by ear which clip was loaded.
    std::vector<std::int16_t> samplesA = Pattern(1000, 0);
    std::vector<std::int16_t> samplesB = Pattern(1000, 500);
    std::string effectA, effectB;
};

// A wave file of exactly `total` bytes: a 44-byte header, samples, and a trailing byte when
// the total is odd.
Bytes WaveOfSize(std::size_t total)
{
    // Rounds down to whole 4-byte frames. For 1,000,000 and for 1,000,001 the result is 999,956
    // sample bytes, so the two files hold the same sound and only the length on disk differs. The
    // total must be at least 44, or the unsigned subtraction wraps.
    const std::size_t sampleBytes = (total - 44) / 4 * 4;
    Bytes file = wavebytes::PcmWave(wavebytes::Samples(sampleBytes));
    file.resize(total, 0);
    return file;
}

TEST_F(SoundSystemTest, EffectFilesOfAtMostAMillionBytesLoad)
{
    const struct {
        const char* name;
        Bytes file;
        bool loads;
    } cases[] = {
        {"1,000,000 bytes", WaveOfSize(1000000), true},
        {"1,000,001 bytes", WaveOfSize(1000001), false},
        {"a small wave", wavebytes::PcmWave(wavebytes::Samples(400)), true},
        {"not a wave", Bytes(400, 'x'), false},
        {"no samples", wavebytes::PcmWave({}), false},
    };
    // Each case takes an id of its own. With a shared id the first clip would stay loaded, and a
    // later file that must be refused would still report success.
    std::int32_t id = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = wavebytes::WriteTemp("size.wav", c.file);
        // Makes sure the size limit is tested against the real length on disk and not against a
        // file that was written short.
        ASSERT_EQ(std::filesystem::file_size(path), c.file.size());
        EXPECT_EQ(system->LoadSound(id, path.c_str()), c.loads);
        EXPECT_EQ(system->PlaySound(id), c.loads);
        std::remove(path.c_str());
        ++id;
    }
    // A missing file, a directory and a null name must be refused by the return value alone, under
    // ids the cases above have not used.
    EXPECT_FALSE(system->LoadSound(1, "/nonexistent/effect.wav"));
    EXPECT_FALSE(system->LoadSound(2, "/tmp"));
    EXPECT_FALSE(system->LoadSound(3, nullptr));
}

// Trigger: the end released the effects with sounds.clear(), from the highest id down.
TEST_F(SoundSystemTest, TheEndReleasesTheStreamAndThenTheEffectsFromTheLowestIdUp)
{
    // The ids are loaded out of order and include zero and a negative one, so neither load order
    // nor an unsigned comparison could give the expected result by chance.
    const std::int32_t ids[] = {7, -3, 12, 0, 5};
    std::map<std::uint32_t, std::int32_t> idOfSize;  // each effect's buffer has a size of its own
    std::vector<std::string> files;
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        // Sizes run 400, 800, 1200, 1600, 2000 bytes. A released buffer reports its size but no
        // id, so the size serves as the key back to the id: 800 means -3, for example.
        const auto bytes = static_cast<std::uint32_t>(400 * (i + 1));
        files.push_back(wavebytes::WriteTemp("ordered.wav", wavebytes::PcmWave(wavebytes::Samples(bytes))));
        ASSERT_TRUE(system->LoadSound(ids[i], files.back().c_str()));
        std::remove(files.back().c_str());
        idOfSize[bytes] = ids[i];
    }
    ASSERT_TRUE(system->OpenStream(effectA.c_str()));
    const std::uint32_t streamSize = system->GetStream()->GetBufferSize();
    // The stream's buffer must not share a size with an effect, or its release could be taken for
    // that effect's.
    ASSERT_EQ(idOfSize.count(streamSize), 0u);

    std::vector<std::uint32_t> released;
    // Watching starts only now, so that releases during loading are not recorded. The callback
    // writes to a local vector and is therefore taken off again before the vector goes out of
    // scope.
    platform::WatchBufferReleases([&released](const platform::SoundBuffer& buffer) { released.push_back(buffer.Size()); });
    system.reset();
    platform::WatchBufferReleases(nullptr);

    // Five effects and one stream buffer make six releases. The first must be the stream; the
    // other sizes are turned back into ids, and an unknown size becomes 9999, which no effect
    // uses, so it shows up in the failed comparison.
    ASSERT_EQ(released.size(), std::size(ids) + 1);
    EXPECT_EQ(released.front(), streamSize);
    std::vector<std::int32_t> order;
    for (std::size_t i = 1; i < released.size(); ++i)
        order.push_back(idOfSize.count(released[i]) ? idOfSize[released[i]] : 9999);
    // As sizes, this order is 800, 1600, 2000, 400, 1200.
    EXPECT_EQ(order, (std::vector<std::int32_t>{-3, 0, 5, 7, 12}));
}

TEST_F(SoundSystemTest, ALoadedIdKeepsItsFirstClip)
{
    ASSERT_TRUE(system->LoadSound(1, effectA.c_str()));
    // Success with a missing file shows that a loaded id is answered without needing the file. The
    // load of the second effect after it could really replace the clip, and the rendered samples
    // show that it does not.
    EXPECT_TRUE(system->LoadSound(1, "/nonexistent/effect.wav"));
    EXPECT_TRUE(system->LoadSound(1, effectB.c_str()));
    ASSERT_TRUE(system->PlaySound(1));
    EXPECT_EQ(Mismatch(Render(1000), AsOutput(samplesA)), -1);
}

// The game names its files with backslashes.
std::string WithBackslashes(std::string path)
{
    // The string is taken by value, so the caller keeps the original path for removing the file
    // later.
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

TEST_F(SoundSystemTest, FileNamesWithBackslashesAreFound)
{
    ASSERT_TRUE(system->LoadSound(1, WithBackslashes(effectA).c_str()));
    ASSERT_TRUE(system->PlaySound(1));
    EXPECT_EQ(Mismatch(Render(1000), AsOutput(samplesA)), -1);

    // The effect has been rendered to its end by now, so the music is heard alone and can be
    // compared directly with its decoded samples.
    const std::string music = musicfiles::MakeMp3("backslash-music", 3000);
    ASSERT_FALSE(music.empty()) << "lame could not encode the test music";
    // LoadMusic reports nothing to the test, so whether the file was found shows only in the
    // sound: 441 frames, or 882 floats, must match the start of the decoded track.
    system->LoadMusic(2, WithBackslashes(music).c_str(), false);
    system->PlayMusic(2);
    const std::vector<float> reference = AsOutput(musicfiles::Decoded(music));
    EXPECT_EQ(Mismatch(Render(441), std::vector<float>(reference.begin(), reference.begin() + 882)), -1);
    ASSERT_TRUE(system->OpenStream(WithBackslashes(effectB).c_str()));
    std::remove(music.c_str());
}

TEST_F(SoundSystemTest, UnknownAndUnloadedIdsPlayNothing)
{
    EXPECT_FALSE(system->PlaySound(5));
    // Unloading an id that was never loaded must be harmless.
    system->UnloadSound(5);
    ASSERT_TRUE(system->LoadSound(2, effectA.c_str()));
    system->UnloadSound(2);
    EXPECT_FALSE(system->PlaySound(2));
    EXPECT_EQ(Mismatch(Render(500), std::vector<float>(1000, 0.0f)), -1);
    // Loading a different file under the freed id proves that the unload dropped the old clip; had
    // it stayed, the first effect would be heard here.
    ASSERT_TRUE(system->LoadSound(2, effectB.c_str()));
    ASSERT_TRUE(system->PlaySound(2));
    EXPECT_EQ(Mismatch(Render(1000), AsOutput(samplesB)), -1);
}

TEST_F(SoundSystemTest, AnEffectNeverStartsOverItself)
{
    ASSERT_TRUE(system->LoadSound(1, effectA.c_str()));
    ASSERT_TRUE(system->PlaySound(1));
    std::vector<float> out = Render(300);
    // Refused while 700 of the 1000 frames are still to come. The joined output must then be one
    // unbroken effect, with neither a restart nor a second copy mixed in.
    EXPECT_FALSE(system->PlaySound(1));
    const std::vector<float> rest = Render(800);
    out.insert(out.end(), rest.begin(), rest.end());
    EXPECT_EQ(Mismatch(out, AsOutput(samplesA)), -1);
    // 300 and 800 frames make 1100, which leaves 100 silent frames, or 200 floats, after the
    // effect. Having ended, it may be started again below.
    EXPECT_EQ(Mismatch(out, std::vector<float>(200, 0.0f), 2000), -1);
    EXPECT_TRUE(system->PlaySound(1));
}

// A scene object whose state has a cue for effect 1.
struct CuedEntity {
    explicit CuedEntity(std::uint8_t repeatable) : cue(Action::Kick, 1, repeatable)
    {
        // The body works with the address of the member, so a test can read or replace the cue in
        // place, and the object must not be copied or moved while its entity is in use.
        entity.GetBody().SetStateSound(Action::Kick, &cue);
    }
    Entity entity;
    StateSound cue;
};

// Runs frames of `frameLength` output frames, offering each object's cue before each frame.
std::vector<float> RunFrames(SoundSystem& system, std::vector<Entity*> entities, int frames,
                             std::uint32_t frameLength)
{
    std::vector<float> out;
    for (int i = 0; i < frames; ++i) {
        // Cues are offered before rendering, so a sound accepted in frame i begins at output frame
        // i * frameLength exactly. The tests work out their offsets from this.
        for (Entity* entity : entities)
            system.PlayPendingSound(entity);
        const std::vector<float> part = Render(frameLength);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

TEST_F(SoundSystemTest, ACueBusyWhenItsStateBeginsNeverSoundsInThatState)
{
    ASSERT_TRUE(system->LoadSound(1, effectA.c_str()));
    CuedEntity late(0);
    ASSERT_TRUE(system->PlaySound(1));  // another object's effect still sounds
    // The cue becomes due while effect 1 is busy. The first offer is refused but still marks the
    // cue as played, so a cue that does not repeat stays silent even after the effect ends at
    // frame 1000.
    late.entity.GetBody().SetAction(Action::Kick);
    const std::vector<float> out = RunFrames(*system, {&late.entity}, 10, 300);
    EXPECT_EQ(Mismatch(out, AsOutput(samplesA)), -1);
    // Ten frames of 300 give 6000 floats; the effect fills the first 2000 and the other 4000 must
    // be silent.
    EXPECT_EQ(Mismatch(out, std::vector<float>(out.size() - 2000, 0.0f), 2000), -1);
    EXPECT_EQ(late.cue.IsPlayed(), 1);

    // Entering the state again sounds once, and only once.
    late.entity.GetBody().SetAction(Action::Walk);
    // Going through another action makes this a new entry into the state, which clears the played
    // mark.
    late.entity.GetBody().SetAction(Action::Kick);
    EXPECT_EQ(late.cue.IsPlayed(), 0);
    const std::vector<float> again = RunFrames(*system, {&late.entity}, 10, 300);
    EXPECT_EQ(Mismatch(again, AsOutput(samplesA)), -1);
    EXPECT_EQ(Mismatch(again, std::vector<float>(again.size() - 2000, 0.0f), 2000), -1);
}

TEST_F(SoundSystemTest, ARepeatableCueSoundsAgainOnTheFirstFrameAfterEachEnd)
{
    ASSERT_TRUE(system->LoadSound(1, effectA.c_str()));
    CuedEntity walker(1);
    walker.entity.GetBody().SetAction(Action::Kick);
    // The effect lasts 1000 frames: it ends inside the fourth frame of 300 and starts again
    // with the fifth.
    const std::vector<float> out = RunFrames(*system, {&walker.entity}, 12, 300);
    const std::vector<float> effect = AsOutput(samplesA);
    // Offers at frames 300, 600 and 900 find the effect busy, and the one at 1200 finds it ended.
    // That leaves 200 silent frames, or 400 floats, from 1000 to 1200. The last round starts at
    // 2400 and its silence ends at 3600, the full 12 * 300 frames.
    for (std::size_t start : {0u, 1200u, 2400u}) {
        SCOPED_TRACE(start);
        EXPECT_EQ(Mismatch(out, effect, 2 * start), -1);
        EXPECT_EQ(Mismatch(out, std::vector<float>(400, 0.0f), 2 * (start + 1000)), -1);
    }
}

TEST_F(SoundSystemTest, ObjectsWithoutACueAreLeftAlone)
{
    ASSERT_TRUE(system->LoadSound(1, effectA.c_str()));
    Entity plain;
    system->PlayPendingSound(&plain);
    system->PlayPendingSound(nullptr);
    CuedEntity unloaded(1);
    // Id 42 was never loaded. The cue is marked as played all the same, so the mark means that the
    // cue was offered, not that it was heard.
    unloaded.cue = StateSound(Action::Kick, 42, 1);
    unloaded.entity.GetBody().SetAction(Action::Kick);
    system->PlayPendingSound(&unloaded.entity);
    EXPECT_EQ(unloaded.cue.IsPlayed(), 1);
    EXPECT_EQ(Mismatch(Render(300), std::vector<float>(600, 0.0f)), -1);
}

TEST_F(SoundSystemTest, MusicIdsWithoutATrackDoNothing)
{
    // These calls return nothing, so the test asks only that they come back and that the output
    // stays silent, both for an id never loaded and for one whose file is missing.
    system->PlayMusic(3);
    system->StopMusic(3);
    system->RewindMusic(3);
    system->HandleMusicEvents(3);
    system->LoadMusic(3, "/nonexistent/music.mp3", true);
    system->PlayMusic(3);
    system->HandleMusicEvents(3);
    EXPECT_EQ(Mismatch(Render(441), std::vector<float>(882, 0.0f)), -1);
}

TEST_F(SoundSystemTest, StreamBlocksHoldAboutThreeSecondsInWholeFrames)
{
    // A block is a sixteenth of three seconds, rounded down to whole frames. For 44100 Hz stereo,
    // 44100 * 3 * 4 / 16 = 33075, which rounds down to 33072; for 8-bit mono at 11025 Hz the frame
    // is one byte, so 2067 needs no rounding.
    const struct {
        std::uint16_t channels, bits;
        std::uint32_t rate, block;
    } cases[] = {
        {2, 16, 22050, 16536},  // 22050 * 3 * 4 / 16 = 16537 leaves 1 over a multiple of 4
        {1, 8, 11025, 2067},
        {2, 16, 44100, 33072},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        const std::string path =
            wavebytes::WriteTemp("block.wav", wavebytes::PcmWave(wavebytes::Samples(4000), c.channels, c.rate, c.bits));
        ASSERT_TRUE(system->OpenStream(path.c_str()));
        ASSERT_NE(system->GetStream(), nullptr);
        EXPECT_EQ(system->GetStream()->GetNotifySize(), c.block);
        EXPECT_EQ(system->GetStream()->GetBufferSize(), 16 * c.block);
        std::remove(path.c_str());
    }
}

TEST_F(SoundSystemTest, StreamsWithoutAWholeBlockAreRefusedAndTheOpenStreamStays)
{
    // At 6 Hz, 6 * 3 / 16 gives one byte, while 5 * 3 / 16 gives none. In stereo at 5 Hz, 60 / 16
    // gives 3 bytes, less than one 4-byte frame.
    const struct {
        const char* name;
        std::uint16_t channels, bits;
        std::uint32_t rate;
        bool opens;
    } cases[] = {
        {"6 Hz: one byte a block", 1, 8, 6, true},
        {"5 Hz: no whole frame a block", 1, 8, 5, false},
        {"5 Hz stereo", 2, 16, 5, false},
        // rate * 3 * 4 wraps in 32 bits to 6392 (blocks of 396 bytes); in 64 bits the sixteen
        // blocks need more than 4 GiB.
        {"a rate whose blocks overflow", 2, 16, 357914474, false},
    };
    const std::string good = wavebytes::WriteTemp("good-stream.wav", wavebytes::PcmWave(wavebytes::Samples(4000)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reopened for each case, because a case that opens replaces the stream that the next one
        // needs as its starting point.
        ASSERT_TRUE(system->OpenStream(good.c_str()));
        StreamedClip* open = system->GetStream();
        // Read before the second OpenStream: if that succeeds, the old clip is gone and its
        // pointer must not be followed.
        const std::uint32_t openBlock = open->GetNotifySize();
        const std::string path =
            wavebytes::WriteTemp("odd-stream.wav", wavebytes::PcmWave(wavebytes::Samples(400), c.channels, c.rate, c.bits));
        EXPECT_EQ(system->OpenStream(path.c_str()), c.opens);
        // The new stream may take the old one's address: its block size tells them apart.
        ASSERT_NE(system->GetStream(), nullptr);
        if (c.opens) {
            EXPECT_EQ(system->GetStream()->GetNotifySize(), 1u);
        } else {
            EXPECT_EQ(system->GetStream(), open);
            EXPECT_EQ(system->GetStream()->GetNotifySize(), openBlock);
        }
        std::remove(path.c_str());
    }
    std::remove(good.c_str());
}

TEST_F(SoundSystemTest, RefusedStreams)
{
    // No stream is open in this test, so playing must be refused, and stopping or resetting after
    // the failed opens must do nothing.
    EXPECT_FALSE(system->PlayStream(true));
    EXPECT_FALSE(system->OpenStream("/nonexistent/stream.wav"));
    const std::string empty = wavebytes::WriteTemp("empty-stream.wav", wavebytes::PcmWave({}));
    EXPECT_FALSE(system->OpenStream(empty.c_str()));
    EXPECT_EQ(system->GetStream(), nullptr);
    system->StopStream();
    system->ResetStream();
    std::remove(empty.c_str());
}

}  // namespace
