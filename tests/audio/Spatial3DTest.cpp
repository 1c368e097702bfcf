/*
 * Checks how placed sounds are heard: side, distance gain, cones, Doppler shift, the modes,
 * deferred settings and streamed clips. The usual path is to set the listener, play a fresh clip
 * with some parameters, render it and compare the samples with a reference. That reference is
 * often the same clip without 3D, which sounds at the listener's head at full gain. Expected
 * results are thus a gain, a side or a frequency step applied to known samples. Tests that change
 * settings during playback use a looping clip and let the library's fade pass before they measure.
 */
#include "tests/audio/Spatial3D.h"

using namespace spatial3d;
using loopback::Render;

namespace {

// The channel numbers that Loudness takes; 1 - channel gives the other ear.
constexpr int Left = 0;
constexpr int Right = 1;

TEST_F(Spatial3DTest, ASourceIsHeardOnItsSideOfTheListener)
{
    // With x to the right, y up and z ahead, the listener's right is the cross product of top and
    // front. Front {1, 0, 0} and top {0, 1, 0} give {0, 0, -1}, so a source at z = 2 is on the
    // left. Front {0, 0, 1} with the top at {0, -1, 0} gives {-1, 0, 0}, which puts x = 2 on the
    // left as well.
    const struct {
        const char* name;
        SoundVector front, top, position;
        int near;
    } cases[] = {
        {"right of a listener facing ahead", {0, 0, 1}, {0, 1, 0}, {2, 0, 0}, Right},
        {"left of a listener facing ahead", {0, 0, 1}, {0, 1, 0}, {-2, 0, 0}, Left},
        {"ahead of a listener facing right", {1, 0, 0}, {0, 1, 0}, {0, 0, 2}, Left},
        {"behind a listener facing right", {1, 0, 0}, {0, 1, 0}, {0, 0, -2}, Right},
        {"right of a listener upside down", {0, 0, 1}, {0, -1, 0}, {2, 0, 0}, Left},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(listener->SetOrientation(c.front, c.top, apply3d::Immediate), audio_result::Ok);
        const std::vector<float> out = Heard(At(c.position.x, c.position.y, c.position.z));
        const double near = Loudness(out, c.near);
        // Makes sure there is a real signal, so the ratio below does not compare two tiny sums.
        EXPECT_GT(near, 10.0);
        EXPECT_LT(Loudness(out, 1 - c.near), near / 100);
    }
}

// Straight ahead the direction stays the same: only the distance changes the gain.
TEST_F(Spatial3DTest, GainFollowsTheDistancesAndTheRolloffAndStaysAtTheMaximumBeyondIt)
{
    const std::vector<float> head = HeardPlain();
    // The distance is first held between the minimum and the maximum. Minimum 1, distance 4 and
    // rolloff 2 give 1 / (1 + 2 * 3) = 1/7; with a maximum of 3, distance 12 counts as 3 and gives
    // 1 / (1 + 2) = 1/3.
    const struct {
        float minDistance, maxDistance, distance, rolloff, gain;
    } cases[] = {
        {1, 1e9f, 4, 1, 0.25f},       // min / (min + rolloff · (distance − min))
        {2, 1e9f, 8, 1, 0.25f},
        {1, 1e9f, 4, 2, 1.0f / 7},
        {1, 1e9f, 4, 0, 1.0f},        // no rolloff: no attenuation
        {4, 1e9f, 2, 1, 1.0f},        // nearer than the minimum: full gain
        {1, 3, 3, 1, 1.0f / 3},       // at the maximum
        {1, 3, 12, 1, 1.0f / 3},      // beyond it: no quieter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minDistance << " " << c.maxDistance << " " << c.distance << " "
                                        << c.rolloff);
        ASSERT_EQ(listener->SetRolloffFactor(c.rolloff, apply3d::Immediate), audio_result::Ok);
        Sound3DParameters parameters = At(0, 0, c.distance);
        parameters.minDistance = c.minDistance;
        parameters.maxDistance = c.maxDistance;
        EXPECT_LT(Difference(Heard(parameters), Scaled(head, c.gain)), 1e-6f);
    }
}

TEST_F(Spatial3DTest, RolloffFactorReachesBuffersAlreadyPlaying)
{
    const std::vector<float> head = HeardPlain();
    auto clip = Clip();
    // Looping keeps the same buffer playing across the change. Distance 4 with the default minimum
    // and rolloff of 1 gives 1 / (1 + 3) = 0.25.
    ASSERT_EQ(clip->Play3D(At(0, 0, 4), 0, play_flag::Looping, 0), audio_result::Ok);
    EXPECT_LT(Difference(Render(Frames), Scaled(head, 0.25f)), 1e-6f);
    ASSERT_EQ(listener->SetRolloffFactor(0.0f, apply3d::Immediate), audio_result::Ok);
    Render(Frames / 2);  // the library fades to the new gain
    // One pass of 1000 frames and half of the next have been rendered, so this is frames 500 to
    // 999 of the clip. In the interleaved reference, frame 500 starts at sample 1000, which equals
    // Frames.
    const std::vector<float> later = Render(Frames / 2);
    EXPECT_LT(Difference(later, std::vector<float>(head.begin() + Frames, head.end())), 1e-6f);
}

TEST_F(Spatial3DTest, MovingTheListenerSoundsLikeMovingTheSourceTheOtherWay)
{
    const std::vector<float> head = HeardPlain();
    for (const SoundVector offset : {SoundVector{3, 0, 2}, SoundVector{-1, 2, -5}}) {
        SCOPED_TRACE(testing::Message() << offset.x << " " << offset.y << " " << offset.z);
        // The previous offset left the listener elsewhere, and the source is to be the one that
        // moves first.
        ASSERT_EQ(listener->SetPosition(0, 0, 0, apply3d::Immediate), audio_result::Ok);
        const std::vector<float> sourceMoved = Heard(At(offset.x, offset.y, offset.z));
        // A listener at (-3, 0, -2) has a source at the origin at the same offset, (3, 0, 2), as a
        // listener at the origin has a source placed there.
        ASSERT_EQ(listener->SetPosition(-offset.x, -offset.y, -offset.z, apply3d::Immediate), audio_result::Ok);
        const std::vector<float> listenerMoved = Heard(At(0, 0, 0));
        // Without this, the next check would also pass if positions had no effect at all.
        EXPECT_GT(Difference(sourceMoved, head), 0.01f);
        EXPECT_LT(Difference(listenerMoved, sourceMoved), 1e-6f);
        // The sign of x decides the louder ear, so an offset added to the list needs an x other
        // than 0.
        EXPECT_EQ(Loudness(listenerMoved, Right) > Loudness(listenerMoved, Left), offset.x > 0);
    }
}

TEST_F(Spatial3DTest, AConeTurnedAwayPlaysAtTheOutsideVolume)
{
    Sound3DParameters omni = At(0, 0, 4);
    // Already holds the distance gain, so the gains in the table are those of the cone alone.
    const std::vector<float> full = Heard(omni);
    // Volumes are hundredths of a decibel: -600 gives 10^(-600 / 2000) = 0.50119, -2000 gives 0.1,
    // and -10000 is silence. Angles are full widths, so a listener 90 degrees off the axis sits at
    // a width of 180. That is midway between 120 and 240, where the gain is the mean of 1 and
    // 0.50119.
    const struct {
        const char* name;
        SoundVector orientation;
        std::uint32_t inside, outside;
        std::int32_t outsideVolume;
        float gain;
    } cases[] = {
        {"turned to the listener", {0, 0, -1}, 30, 60, -600, 1.0f},
        {"turned away", {0, 0, 1}, 30, 60, -600, 0.50119f},
        {"turned aside", {1, 0, 0}, 30, 60, -2000, 0.1f},
        {"turned aside, halfway between the angles", {1, 0, 0}, 120, 240, -600, (1.0f + 0.50119f) / 2},
        {"turned away, silent outside", {0, 0, 1}, 30, 60, -10000, 0.0f},
        {"turned away, no cone", {0, 0, 1}, 360, 360, -600, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sound3DParameters cone = omni;
        cone.coneOrientation = c.orientation;
        cone.insideConeAngle = c.inside;
        cone.outsideConeAngle = c.outside;
        cone.coneOutsideVolume = c.outsideVolume;
        EXPECT_LT(Difference(Heard(cone), Scaled(full, c.gain)), 1e-5f);
    }
}

TEST_F(Spatial3DTest, HeadRelativeSourcesIgnoreTheListenersPlaceAndTurn)
{
    Sound3DParameters relative = At(2, 0, 1);
    // In this mode the position counts from the listener, so (2, 0, 1) stays ahead and to the
    // right wherever the listener goes.
    relative.mode = Sound3DMode::HeadRelative;
    const std::vector<float> before = Heard(relative);
    const std::vector<float> normalBefore = Heard(At(2, 0, 1));
    ASSERT_EQ(listener->SetPosition(50, 0, 30, apply3d::Immediate), audio_result::Ok);
    ASSERT_EQ(listener->SetOrientation({1, 0, 0}, {0, 1, 0}, apply3d::Immediate), audio_result::Ok);
    EXPECT_LT(Difference(Heard(relative), before), 1e-6f);
    // The mode still places the sound: it comes from the right and not from the head.
    EXPECT_GT(Loudness(before, Right), 100 * Loudness(before, Left));
    EXPECT_GT(Difference(Heard(At(2, 0, 1)), normalBefore), 0.01f);  // a normal source is heard elsewhere
}

TEST_F(Spatial3DTest, DisabledSourcesSoundAtTheListenersHead)
{
    const std::vector<float> head = HeardPlain();
    // The distance, the velocity towards the listener and the narrow cone turned aside would each
    // change the sound if they counted.
    Sound3DParameters disabled = At(40, 0, -3);
    disabled.mode = Sound3DMode::Disabled;
    disabled.velocity = {0, 0, 200};
    disabled.coneOrientation = {1, 0, 0};
    disabled.insideConeAngle = disabled.outsideConeAngle = 10;
    disabled.coneOutsideVolume = -3000;
    ASSERT_EQ(listener->SetPosition(0, 5, 0, apply3d::Immediate), audio_result::Ok);
    EXPECT_LT(Difference(Heard(disabled), head), 1e-6f);
    // A clip without the 3D flag stays at the head of a moving listener too.
    EXPECT_LT(Difference(HeardPlain(), head), 1e-6f);
}

// Half the speed of sound towards each other doubles the frequency: every second sample, as when
// the clip's own frequency is doubled.
TEST_F(Spatial3DTest, VelocitiesShiftTheFrequencyByTheDopplerAndDistanceFactors)
{
    const float speed = platform::SpeedOfSoundMetres;
    const std::vector<float> plain = HeardPlain();
    // With c as the speed of sound, the frequency is multiplied by (c + listener speed) / (c -
    // source speed), taking speeds towards each other after both factors are applied. A source at
    // c / 2 gives c / (c / 2) = 2 and a listener at c gives 2c / c = 2. A source at c / 4 with a
    // distance factor of 2 counts as c / 2 again.
    const struct {
        const char* name;
        float distanceFactor, dopplerFactor;
        SoundVector source, listener;
        bool doubled;
    } cases[] = {
        {"source approaching", 1, 1, {0, 0, -speed / 2}, {}, true},
        {"two units a metre", 2, 1, {0, 0, -speed / 4}, {}, true},
        {"half the Doppler shift", 1, 0.5f, {0, 0, -speed}, {}, true},
        {"listener approaching", 1, 1, {}, {0, 0, speed}, true},
        {"no Doppler shift", 1, 0, {0, 0, -speed / 2}, {}, false},
        {"passing sideways", 1, 1, {speed / 2, 0, 0}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from the defaults and replaces the listener's whole set, so nothing carries over
        // from the case before.
        ListenerParameters moving;
        moving.distanceFactor = c.distanceFactor;
        moving.dopplerFactor = c.dopplerFactor;
        moving.velocity = c.listener;
        ASSERT_EQ(listener->SetAllParameters(moving, apply3d::Immediate), audio_result::Ok);
        // Distance 1 is the default minimum, so the gain is 1 and samples can be compared with the
        // plain clip directly.
        Sound3DParameters ahead = At(0, 0, 1);
        ahead.velocity = c.source;
        const std::vector<float> out = Heard(ahead);
        const std::size_t step = c.doubled ? 2 : 1;
        // At double frequency, output frame n is clip frame 2n and the clip ends after 500 frames.
        // The last 10 frames are left out, so 490 or 990 are compared.
        for (std::size_t frame = 0; frame < Frames / step - 10; ++frame)
            for (std::size_t channel = 0; channel < 2; ++channel)
                ASSERT_NEAR(out[2 * frame + channel], plain[2 * step * frame + channel], 1e-4f) << frame;
    }
}

TEST_F(Spatial3DTest, Play3DUsesAFreeBufferAndMovesItsFrequencyOnlyWhenAllowed)
{
    const std::vector<float> plain = HeardPlain();
    auto two = Clip(buffer_flag::Control3D, 2);
    ASSERT_EQ(two->Play3D(At(2, 0, 0), 0, 0, 0), audio_result::Ok);
    // The first buffer is still playing, so this call has to take the second and leave the first
    // one's position alone.
    ASSERT_EQ(two->Play3D(At(-2, 0, 0), 0, 0, 0), audio_result::Ok);
    SoundBuffer3D* first = nullptr;
    SoundBuffer3D* second = nullptr;
    ASSERT_EQ(two->Get3DBuffer(0, &first), audio_result::Ok);
    ASSERT_EQ(two->Get3DBuffer(1, &second), audio_result::Ok);
    EXPECT_EQ(first->GetPosition().x, 2.0f);
    EXPECT_EQ(second->GetPosition().x, -2.0f);
    const std::vector<float> both = Render(Frames);
    // Both buffers have played their 1000 frames by now, so this renders a single source as the
    // reference.
    const std::vector<float> side = Heard(At(2, 0, 0));
    for (std::size_t frame = 0; frame < Frames; ++frame) {  // each buffer on its own side
        ASSERT_NEAR(both[2 * frame + Right], side[2 * frame + Right], 1e-6f) << frame;
        // The source at x = -2 mirrors the one at x = 2, so its left channel must equal the
        // reference's right.
        ASSERT_NEAR(both[2 * frame + Left], side[2 * frame + Right], 1e-6f) << frame;
    }

    for (const bool allowed : {true, false}) {
        SCOPED_TRACE(allowed);
        auto clip = Clip(buffer_flag::Control3D | (allowed ? buffer_flag::ControlFrequency : 0));
        // The last argument is added to the clip's own frequency: Rate + Rate = 2 * Rate with the
        // frequency flag. Without it the call still succeeds and the frequency stays as it was.
        ASSERT_EQ(clip->Play3D(At(0, 0, 1), 0, 0, static_cast<std::int32_t>(loopback::Rate)), audio_result::Ok);
        EXPECT_EQ(clip->GetBuffer(0)->GetFrequency(), allowed ? 2 * loopback::Rate : loopback::Rate);
        const std::vector<float> out = Render(Frames);
        const std::size_t step = allowed ? 2 : 1;
        for (std::size_t frame = 0; frame < Frames / step - 10; ++frame)
            ASSERT_NEAR(out[2 * frame], plain[2 * step * frame], 1e-4f) << frame;
    }
}

TEST_F(Spatial3DTest, DeferredSettingsWaitForTheListenersCommit)
{
    auto clip = Clip();
    ASSERT_EQ(clip->Play3D(At(-2, 0, 0), 0, play_flag::Looping, 0), audio_result::Ok);
    SoundBuffer3D* placed = nullptr;
    ASSERT_EQ(clip->Get3DBuffer(0, &placed), audio_result::Ok);
    ASSERT_EQ(placed->SetPosition(2, 0, 0, apply3d::Deferred), audio_result::Ok);
    // An immediate change must not carry the waiting position along with it.
    ASSERT_EQ(placed->SetMinDistance(2, apply3d::Immediate), audio_result::Ok);
    EXPECT_EQ(placed->GetPosition().x, -2.0f);  // the settings in effect
    std::vector<float> out = Render(Frames);
    // Measured from the middle of the render, as the first half may still hold the fade from an
    // earlier gain.
    EXPECT_GT(Loudness(out, Left, Frames / 2), 100 * Loudness(out, Right, Frames / 2));

    ASSERT_EQ(listener->CommitDeferredSettings(), audio_result::Ok);
    EXPECT_EQ(placed->GetPosition().x, 2.0f);
    EXPECT_EQ(placed->GetMinDistance(), 2.0f);  // the immediate change outlives the commit
    out = Render(Frames);
    EXPECT_GT(Loudness(out, Right, Frames / 2), 100 * Loudness(out, Left, Frames / 2));

    // The listener's own: moved past the source, it hears it on its left.
    ASSERT_EQ(listener->SetPosition(4, 0, 0, apply3d::Deferred), audio_result::Ok);
    out = Render(Frames);
    EXPECT_GT(Loudness(out, Right, Frames / 2), 100 * Loudness(out, Left, Frames / 2));
    ASSERT_EQ(listener->CommitDeferredSettings(), audio_result::Ok);
    EXPECT_EQ(listener->GetPosition().x, 4.0f);
    out = Render(Frames);
    EXPECT_GT(Loudness(out, Left, Frames / 2), 100 * Loudness(out, Right, Frames / 2));

    // One commit moves both: the source ends on the right, where neither move alone puts it.
    ASSERT_EQ(listener->SetPosition(3, 0, 0, apply3d::Deferred), audio_result::Ok);
    // The source stands at 2 and the listener at 4. Moving the listener alone gives 2 - 3 = -1 and
    // moving the source alone gives 3.5 - 4 = -0.5, both to the left; together they give 3.5 - 3 =
    // 0.5, to the right.
    ASSERT_EQ(placed->SetPosition(3.5f, 0, 0, apply3d::Deferred), audio_result::Ok);
    ASSERT_EQ(listener->CommitDeferredSettings(), audio_result::Ok);
    out = Render(Frames);
    EXPECT_GT(Loudness(out, Right, Frames / 2), 100 * Loudness(out, Left, Frames / 2));
}

TEST_F(Spatial3DTest, AStreamedClipIsPlacedToo)
{
    const std::string path = wavebytes::WriteTemp("stream3d.wav", wavebytes::PcmWave(bytes, 1, loopback::Rate));
    std::unique_ptr<StreamedClip> stream;
    ASSERT_EQ(device->CreateStreamedClip(stream, path.c_str(), buffer_flag::Control3D, SpatialAlgorithm::Default, 4,
                                         Frames, [] {}),
              audio_result::Ok);
    std::remove(path.c_str());
    // No thread refills this stream, so its buffer is filled by hand before playing.
    ASSERT_EQ(stream->FillBuffer(stream->GetBuffer(0), false), audio_result::Ok);
    SoundBuffer3D* placed = nullptr;
    ASSERT_EQ(stream->Get3DBuffer(0, &placed), audio_result::Ok);
    ASSERT_EQ(stream->Play3D(At(2, 0, 0), 0, 0, 0), audio_result::Ok);
    const std::vector<float> out = Render(Frames);
    // Heard plays a memory clip of the same samples at the same place. The stream does not loop
    // and has to be silent by then, or it would be mixed into the reference.
    EXPECT_LT(Difference(out, Heard(At(2, 0, 0))), 1e-6f);
    EXPECT_GT(Loudness(out, Right), 100 * Loudness(out, Left));
}

}  // namespace
