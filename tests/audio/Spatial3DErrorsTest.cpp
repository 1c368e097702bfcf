/*
 * Checks what the 3D sound interface refuses and what a refusal leaves behind: null out pointers,
 * no clip playing, and earlier settings still in effect after a commit. Tables of bad inputs are
 * run against the open device and listener of the shared fixture. Three interchangeable ways of
 * making a clip go through the same cases, which holds file, memory and streamed clips to the same
 * rules. Other tests follow the listener through a new mixing rate and a new device, and the last
 * one opens a device of its own with head-related output.
 */
#include "tests/audio/Spatial3D.h"

using namespace spatial3d;
using loopback::Render;

namespace {

TEST_F(Spatial3DTest, GetListenerNeedsAnOutAndAnOpenDevice)
{
    EXPECT_EQ(device->GetListener(nullptr), audio_result::InvalidArgument);
    AudioDevice closed;
    // Starts out non-null, so the null seen below must have been written by the failed call.
    SoundListener* out = listener;
    EXPECT_EQ(closed.GetListener(&out), audio_result::NotOpen);
    EXPECT_EQ(out, nullptr);
    SoundListener* again = nullptr;
    ASSERT_EQ(device->GetListener(&again), audio_result::Ok);
    EXPECT_EQ(again, listener);  // one listener a device
}

TEST_F(Spatial3DTest, TheListenerOutlivesAMixingRateChangeAndStartsOverOnANewDevice)
{
    // With the listener at x = 4, a source at x = 2 lies 2 units to its left; a listener put back
    // at the origin would hear it on the right. The rolloff stays uncommitted until after the
    // device is replaced.
    ASSERT_EQ(listener->SetPosition(4, 0, 0, apply3d::Immediate), audio_result::Ok);
    ASSERT_EQ(listener->SetRolloffFactor(2, apply3d::Deferred), audio_result::Ok);
    ASSERT_EQ(device->SetPrimaryFormat(2, loopback::Rate / 2, 16), audio_result::Ok);
    const std::vector<float> out = Heard(At(2, 0, 0));
    EXPECT_GT(Loudness(out, 0), 100 * Loudness(out, 1));  // still heard from the listener's left

    // Initializing again starts a new device, but the listener pointer fetched in SetUp stays
    // usable and its settings return to the defaults.
    ASSERT_EQ(device->Initialize(nullptr, AudioDevice::PriorityLevel), audio_result::Ok);
    ASSERT_EQ(device->SetPrimaryFormat(2, loopback::Rate, 16), audio_result::Ok);
    EXPECT_EQ(listener->GetPosition().x, 0.0f);
    // Had the deferred rolloff of 2 survived, this commit would bring it into effect.
    EXPECT_EQ(listener->CommitDeferredSettings(), audio_result::Ok);
    EXPECT_EQ(listener->GetRolloffFactor(), 1.0f);  // what waited for the old device is gone
    const std::vector<float> fresh = Heard(At(2, 0, 0));
    EXPECT_GT(Loudness(fresh, 1), 100 * Loudness(fresh, 0));
}

TEST_F(Spatial3DTest, AClipKeptAcrossAMixingRateChangeLeavesTheListenerPlaceable)
{
    auto kept = Clip();  // its voice ends with the context the rate change replaces
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(device->SetPrimaryFormat(2, loopback::Rate / 2, 16), audio_result::Ok);
    // A clip left over from the replaced context must not make later calls fail: the listener can
    // still be placed and a new clip is still heard from the right place.
    ASSERT_EQ(listener->SetPosition(4, 0, 0, apply3d::Immediate), audio_result::Ok);
    const std::vector<float> out = Heard(At(2, 0, 0));
    EXPECT_GT(Loudness(out, 0), 100 * Loudness(out, 1));  // heard from the listener's left
}

TEST_F(Spatial3DTest, Get3DBufferRefusesMissingBuffersAndClipsMadeWithout3D)
{
    auto placed = Clip(buffer_flag::Control3D, 2);
    auto flat = Clip(0, 2);
    // Carries the 3D flag but holds no buffers, so the expected answer is NotOpen and not Not3D.
    SoundClip empty({}, 0, nullptr, buffer_flag::Control3D);
    ASSERT_TRUE(placed && flat);
    const struct {
        const char* name;
        SoundClip* clip;
        std::uint32_t index;
        AudioResult result;
    } cases[] = {
        {"first of two", placed.get(), 0, audio_result::Ok},
        {"second of two", placed.get(), 1, audio_result::Ok},
        {"index past the count", placed.get(), 2, audio_result::InvalidArgument},
        {"made without the 3D flag", flat.get(), 0, audio_result::Not3D},
        {"no buffers", &empty, 0, audio_result::NotOpen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A non-null address that is not read through on a refusal; it shows that a failed call
        // sets the out pointer to null.
        SoundBuffer3D* out = reinterpret_cast<SoundBuffer3D*>(&empty);
        EXPECT_EQ(c.clip->Get3DBuffer(c.index, &out), c.result);
        if (c.result != audio_result::Ok) {
            EXPECT_EQ(out, nullptr);
            continue;
        }
        ASSERT_NE(out, nullptr);
        // A 3D buffer belongs to the plain buffer of the same index, so index 1 must not lead to
        // buffer 0.
        EXPECT_EQ(&out->Buffer(), c.clip->GetBuffer(c.index));
    }
    EXPECT_EQ(placed->Get3DBuffer(0, nullptr), audio_result::InvalidArgument);
}

TEST_F(Spatial3DTest, Play3DPlaysNothingWithoutA3DBufferOrWithParametersOutOfRange)
{
    auto flat = Clip(0);
    EXPECT_EQ(flat->Play3D(At(2, 0, 0), 0, 0, 0), audio_result::Not3D);
    EXPECT_FALSE(flat->IsPlaying());
    SoundClip empty({}, 0, nullptr, buffer_flag::Control3D);
    EXPECT_EQ(empty.Play3D(At(2, 0, 0), 0, 0, 0), audio_result::NotOpen);

    auto placed = Clip();
    const Sound3DParameters valid = At(2, 0, 0);
    // Gives the buffer valid settings at x = 2 to fall back on, then stops and rewinds it, so that
    // playing seen later could come only from a call that should be refused.
    ASSERT_EQ(placed->Play3D(valid, 0, 0, 0), audio_result::Ok);
    ASSERT_EQ(placed->Stop(), audio_result::Ok);
    ASSERT_EQ(placed->Reset(), audio_result::Ok);
    // Each entry spoils one field of a valid set, so the refusal can be put down to that field.
    // Cone angles end at 360 degrees and the outside volume runs from -10000 (silence) to 0
    // (full), which makes 361, 1 and -10001 the nearest whole numbers out of range.
    const struct {
        const char* name;
        void (*spoil)(Sound3DParameters&);
    } cases[] = {
        {"position not a number", [](Sound3DParameters& p) { p.position.x = NAN; }},
        {"infinite velocity", [](Sound3DParameters& p) { p.velocity.z = INFINITY; }},
        {"inside angle over 360", [](Sound3DParameters& p) { p.insideConeAngle = 361; }},
        {"outside angle over 360", [](Sound3DParameters& p) { p.outsideConeAngle = 400; }},
        {"outside volume above full", [](Sound3DParameters& p) { p.coneOutsideVolume = 1; }},
        {"outside volume below silence", [](Sound3DParameters& p) { p.coneOutsideVolume = -10001; }},
        {"zero minimum distance", [](Sound3DParameters& p) { p.minDistance = 0; }},
        {"negative maximum distance", [](Sound3DParameters& p) { p.maxDistance = -1; }},
        {"unknown mode", [](Sound3DParameters& p) { p.mode = static_cast<Sound3DMode>(3); }},
    };
    SoundBuffer3D* buffer = nullptr;
    ASSERT_EQ(placed->Get3DBuffer(0, &buffer), audio_result::Ok);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sound3DParameters bad = valid;
        c.spoil(bad);
        EXPECT_EQ(placed->Play3D(bad, 0, 0, 0), audio_result::InvalidArgument);
        EXPECT_FALSE(placed->IsPlaying());
        // Deferred settings are checked when they are given and not at the commit, so both ways
        // must refuse at once.
        for (const std::uint32_t apply : {apply3d::Immediate, apply3d::Deferred})
            EXPECT_EQ(buffer->SetAllParameters(bad, apply), audio_result::InvalidArgument);
        EXPECT_EQ(buffer->GetPosition().x, 2.0f);  // the last valid settings stay
    }
    // Would bring in bad settings that had been stored as deferred in spite of the refusal.
    EXPECT_EQ(listener->CommitDeferredSettings(), audio_result::Ok);
    EXPECT_EQ(buffer->GetPosition().x, 2.0f);
    EXPECT_EQ(buffer->SetPosition(1, 0, 0, 2), audio_result::InvalidArgument);  // neither now nor deferred
    // No refused call may have started a voice, so the output is exactly zero.
    const std::vector<float> silent = Render(Frames);
    EXPECT_EQ(Loudness(silent, 0) + Loudness(silent, 1), 0.0);
}

TEST_F(Spatial3DTest, ListenerSettingsOutOfRangeAreRefusedAndTheLastOnesStay)
{
    // Front and top must point in different directions: a zero front, or {0, 2, 0} along a top of
    // {0, 1, 0}, leaves the listener's right undefined. Some entries are deferred, so that the
    // commit below would reveal a bad value that was stored.
    const struct {
        const char* name;
        AudioResult (*set)(SoundListener&);
    } cases[] = {
        {"rolloff over 10", [](SoundListener& l) { return l.SetRolloffFactor(10.5f, apply3d::Immediate); }},
        {"negative rolloff", [](SoundListener& l) { return l.SetRolloffFactor(-1, apply3d::Deferred); }},
        {"Doppler over 10", [](SoundListener& l) { return l.SetDopplerFactor(11, apply3d::Immediate); }},
        {"zero distance factor", [](SoundListener& l) { return l.SetDistanceFactor(0, apply3d::Immediate); }},
        {"position not a number", [](SoundListener& l) { return l.SetPosition(0, NAN, 0, apply3d::Immediate); }},
        {"zero front", [](SoundListener& l) { return l.SetOrientation({0, 0, 0}, {0, 1, 0}, apply3d::Immediate); }},
        {"front along top", [](SoundListener& l) { return l.SetOrientation({0, 2, 0}, {0, 1, 0}, apply3d::Deferred); }},
        {"unknown apply", [](SoundListener& l) { return l.SetPosition(1, 0, 0, 7); }},
    };
    // A position away from the default 0 tells a setting that was kept from one that was reset.
    ASSERT_EQ(listener->SetPosition(3, 0, 0, apply3d::Immediate), audio_result::Ok);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.set(*listener), audio_result::InvalidArgument);
    }
    EXPECT_EQ(listener->CommitDeferredSettings(), audio_result::Ok);
    // The position is still 3, not the 1 of the unknown apply value, and the factors and the front
    // still have their defaults.
    const ListenerParameters& kept = listener->GetAllParameters();
    EXPECT_EQ(kept.position.x, 3.0f);
    EXPECT_EQ(kept.rolloffFactor, 1.0f);
    EXPECT_EQ(kept.dopplerFactor, 1.0f);
    EXPECT_EQ(kept.distanceFactor, 1.0f);
    EXPECT_EQ(kept.front.z, 1.0f);
}

// The three ways of making a clip, each given flags, an algorithm and a mono or stereo wave.
struct Maker {
    const char* name;
    // Passes the device's result on unchanged and leaves out null after a refusal, so the tables
    // below can check both.
    AudioResult (*make)(AudioDevice&, std::uint32_t flags, SpatialAlgorithm, std::uint16_t channels,
                        std::unique_ptr<SoundClip>& out);
};

// 4000 bytes of 16-bit noise: heard through a head on both ears, louder on the near one.
const wavebytes::Bytes& Noise()
{
    // Built on the first call and kept until the program ends, because memory clips go on reading
    // these bytes.
    static const wavebytes::Bytes bytes = [] {
        wavebytes::Bytes made;
        std::uint32_t state = 1;
        for (int i = 0; i < 2000; ++i) {
            // Unsigned arithmetic wraps at 32 bits, so the noise is the same on each run. The
            // first state is 1103527590, its upper half is 16838, the low 14 bits of that are 454,
            // and taking off 8192 gives the sample -7738. Samples thus lie between -8192 and 8191.
            state = state * 1103515245u + 12345u;
            wavebytes::Put16(made, ((state >> 16) & 0x3fff) - 0x2000);
        }
        return made;
    }();
    return bytes;
}

AudioResult FromFile(AudioDevice& device, std::uint32_t flags, SpatialAlgorithm algorithm, std::uint16_t channels,
                     std::unique_ptr<SoundClip>& out)
{
    const std::string path =
        wavebytes::WriteTemp("made3d.wav", wavebytes::PcmWave(Noise(), channels, loopback::Rate));
    // The file is gone as soon as the clip is made, so filling and playing the clip later must
    // work without the path.
    const AudioResult result = device.CreateClip(out, path.c_str(), flags, algorithm, 1);
    std::remove(path.c_str());
    return result;
}

AudioResult FromMemory(AudioDevice& device, std::uint32_t flags, SpatialAlgorithm algorithm, std::uint16_t channels,
                       std::unique_ptr<SoundClip>& out)
{
    // A memory clip reads the caller's block and format for as long as it lives.
    static const WaveFormat formats[] = {WaveFormat::Pcm(1, loopback::Rate, 16), WaveFormat::Pcm(2, loopback::Rate, 16)};
    // The index limits channels to 1 or 2. The 4000 is the size of Noise() in bytes and has to
    // change along with it.
    return device.CreateClipFromMemory(out, Noise().data(), 4000, &formats[channels - 1], flags, algorithm, 1);
}

AudioResult Streamed(AudioDevice& device, std::uint32_t flags, SpatialAlgorithm algorithm, std::uint16_t channels,
                     std::unique_ptr<SoundClip>& out)
{
    const std::string path =
        wavebytes::WriteTemp("made3d.wav", wavebytes::PcmWave(Noise(), channels, loopback::Rate));
    std::unique_ptr<StreamedClip> stream;
    // The callback does nothing because no thread refills this stream: the test that plays it
    // fills the buffer itself.
    const AudioResult result = device.CreateStreamedClip(stream, path.c_str(), flags, algorithm, 4, 1000, [] {});
    std::remove(path.c_str());
    // Moving a null stream makes out null too, which is what the callers expect after a refusal.
    out = std::move(stream);
    return result;
}

// The tests below loop over this table, so an entry added here goes through all their cases.
const Maker makers[] = {{"file", FromFile}, {"memory", FromMemory}, {"streamed", Streamed}};

TEST_F(Spatial3DTest, EachWayOfMakingAClipRefusesStereo3DPanned3DAndAnAlgorithmWithout3D)
{
    // A 3D clip needs a mono wave and cannot be panned, and an algorithm other than the default
    // needs the 3D flag. With three makers and four entries, twelve combinations are tried.
    const struct {
        const char* name;
        std::uint32_t flags;
        SpatialAlgorithm algorithm;
        std::uint16_t channels;
        AudioResult result;
    } cases[] = {
        {"stereo 3D", buffer_flag::Control3D, SpatialAlgorithm::Default, 2, audio_result::StereoIn3D},
        {"3D with pan", buffer_flag::Control3D | buffer_flag::ControlPan, SpatialAlgorithm::Default, 1,
         audio_result::InvalidArgument},
        {"algorithm without 3D", 0, SpatialAlgorithm::NoVirtualization, 1, audio_result::InvalidArgument},
        {"unknown algorithm", buffer_flag::Control3D, static_cast<SpatialAlgorithm>(9), 1,
         audio_result::InvalidArgument},
    };
    for (const Maker& maker : makers)
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << maker.name << ", " << c.name);
            std::unique_ptr<SoundClip> clip;
            EXPECT_EQ(maker.make(*device, c.flags, c.algorithm, c.channels, clip), c.result);
            EXPECT_EQ(clip, nullptr);
        }
}

// The loopback device renders no head-related output: a clip asking for it is still made, placed
// as any other, and says so.
TEST_F(Spatial3DTest, AHeadRelatedAlgorithmOnADeviceWithoutItStillMakesThe3DClip)
{
    const struct {
        SpatialAlgorithm algorithm;
        AudioResult result;
    } cases[] = {
        {SpatialAlgorithm::Default, audio_result::Ok},
        {SpatialAlgorithm::NoVirtualization, audio_result::Ok},
        {SpatialAlgorithm::FullHeadRelated, audio_result::NoVirtualization},
        {SpatialAlgorithm::LightHeadRelated, audio_result::NoVirtualization},
    };
    for (const Maker& maker : makers)
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << maker.name << ", algorithm " << static_cast<int>(c.algorithm));
            std::unique_ptr<SoundClip> clip;
            EXPECT_EQ(maker.make(*device, buffer_flag::Control3D, c.algorithm, 1, clip), c.result);
            ASSERT_NE(clip, nullptr);
            // Filled by hand for the sake of the streamed clip; the other two kinds have to accept
            // the same call.
            ASSERT_EQ(clip->FillBuffer(clip->GetBuffer(0), false), audio_result::Ok);
            ASSERT_EQ(clip->Play3D(At(2, 0, 0), 0, 0, 0), audio_result::Ok);
            const std::vector<float> out = Render(Frames);
            EXPECT_GT(Loudness(out, 1), 10.0);
            // Plain panning puts a source at x = 2 wholly in the right channel, so the left one is
            // exactly zero. Head-related output, tested below, reaches both ears.
            EXPECT_EQ(Loudness(out, 0), 0.0);
        }
}

// A loopback device at the rate the library has head-related functions for, rendering through them.
TEST(HeadRelatedOutput, AHeadRelatedAlgorithmIsGivenWhereTheDeviceRendersSo)
{
    // The choice has to be made before the device is opened. Declared ahead of the device, it is
    // also undone after the device is destroyed, even when an assertion returns early. The shared
    // fixture would not do here, since its SetUp opens a device before the test body runs.
    struct HeadRelated {
        HeadRelated() { platform::UseHeadRelatedLoopback(true); }
        ~HeadRelated() { platform::UseHeadRelatedLoopback(false); }
    } chosen;
    AudioDevice device;
    ASSERT_EQ(device.Initialize(nullptr, AudioDevice::PriorityLevel), audio_result::Ok)
        << "the loopback sound device cannot be opened";
    ASSERT_EQ(device.SetPrimaryFormat(2, 44100, 16), audio_result::Ok);
    for (const Maker& maker : makers)
        for (const SpatialAlgorithm algorithm : {SpatialAlgorithm::FullHeadRelated, SpatialAlgorithm::LightHeadRelated}) {
            SCOPED_TRACE(testing::Message() << maker.name << ", algorithm " << static_cast<int>(algorithm));
            std::unique_ptr<SoundClip> clip;
            EXPECT_EQ(maker.make(device, buffer_flag::Control3D, algorithm, 1, clip), audio_result::Ok);
            ASSERT_NE(clip, nullptr);
            ASSERT_EQ(clip->FillBuffer(clip->GetBuffer(0), false), audio_result::Ok);
            ASSERT_EQ(clip->Play3D(At(2, 0, 0), 0, 0, 0), audio_result::Ok);
            const std::vector<float> out = Render(2 * Frames);
            // A factor of 2 replaces the 100 used for panned output, because the head softens the
            // sound at the far ear without muting it.
            EXPECT_GT(Loudness(out, 1), 2 * Loudness(out, 0));
            EXPECT_GT(Loudness(out, 0), 0.0);  // the far ear hears it too, through the head
        }
}

}  // namespace
