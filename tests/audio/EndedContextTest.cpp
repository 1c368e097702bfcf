#include "tests/audio/Spatial3D.h"

#include "platform/SoundBuffer.h"

using namespace spatial3d;
using loopback::Render;

namespace {

// Clips kept after the context they were made on has ended. The library starts the names of
// voices over in each context, so the first voice of the old context and of the new one have
// the same name.
class EndedContextTest : public Spatial3DTest {
protected:
    enum class Kind { Plain, Placed, Streamed };

    std::unique_ptr<SoundClip> Made(Kind kind)
    {
        if (kind != Kind::Streamed)
            return Clip(kind == Kind::Placed ? buffer_flag::Control3D : 0);
        const std::string path = wavebytes::WriteTemp("ended.wav", wavebytes::PcmWave(bytes, 1, loopback::Rate));
        std::unique_ptr<StreamedClip> stream;
        EXPECT_EQ(device->CreateStreamedClip(stream, path.c_str(), 0, 4, 1000, [] {}), audio_result::Ok);
        std::remove(path.c_str());
        return stream;
    }
};

// Trigger: the old context's voice stayed on the list of spatial voices, the new context's
// listener set the rolloff of a voice that did not exist, and Initialize answered DeviceError.
TEST_F(EndedContextTest, ANewDeviceOpensWhileA3DClipOfTheOldOneLives)
{
    auto old = Clip(buffer_flag::Control3D);
    ASSERT_NE(old, nullptr);
    ASSERT_EQ(device->Initialize(nullptr, AudioDevice::PriorityLevel), audio_result::Ok);
    ASSERT_TRUE(device->IsOpen());
    ASSERT_EQ(device->SetPrimaryFormat(2, loopback::Rate, 16), audio_result::Ok);
    EXPECT_EQ(listener->SetRolloffFactor(2, apply3d::Immediate), audio_result::Ok);
    const std::vector<float> out = Heard(At(2, 0, 0));
    EXPECT_GT(Loudness(out, 1), 100 * Loudness(out, 0));  // placed on the new device's listener's right
    old.reset();
    const std::vector<float> after = Heard(At(-2, 0, 0));
    EXPECT_GT(Loudness(after, 0), 100 * Loudness(after, 1));
}

// Trigger: the old clip's voice name is the new clip's. It reported the new clip playing, its
// Stop stopped it, and its destruction deleted it, after which the new clip's Play failed
// with DeviceError.
TEST_F(EndedContextTest, AClipOfAnEndedContextAnswersNotOpenAndLeavesTheNextContextsVoicesAlone)
{
    const struct {
        const char* name;
        AudioResult (*end)(AudioDevice&);
    } endings[] = {
        {"a new device",
         [](AudioDevice& d) {
             const AudioResult opened = d.Initialize(nullptr, AudioDevice::PriorityLevel);
             return opened < 0 ? opened : d.SetPrimaryFormat(2, loopback::Rate, 16);
         }},
        {"a new mixing rate", [](AudioDevice& d) { return d.SetPrimaryFormat(2, loopback::Rate / 2, 16); }},
    };
    const struct {
        const char* name;
        Kind kind;
    } kinds[] = {{"plain", Kind::Plain}, {"3D", Kind::Placed}, {"streamed", Kind::Streamed}};
    for (const auto& ending : endings)
        for (const auto& kind : kinds) {
            SCOPED_TRACE(testing::Message() << kind.name << " clip, ended by " << ending.name);
            device.reset();
            device = loopback::OpenDevice();
            ASSERT_NE(device, nullptr);
            auto old = Made(kind.kind);
            ASSERT_NE(old, nullptr);
            ASSERT_EQ(old->Play(0, play_flag::Looping, 0, -1, 0), audio_result::Ok);
            ASSERT_EQ(ending.end(*device), audio_result::Ok);

            auto fresh = Clip(0);
            ASSERT_NE(fresh, nullptr);
            ASSERT_EQ(fresh->Play(0, play_flag::Looping, 0, -1, 0), audio_result::Ok);
            EXPECT_FALSE(old->IsPlaying());
            EXPECT_EQ(old->Stop(), audio_result::NotOpen);
            EXPECT_EQ(old->Reset(), audio_result::NotOpen);
            EXPECT_EQ(old->Play(0, 0, 0, -1, 0), audio_result::NotOpen);
            EXPECT_EQ(old->Play3D(At(2, 0, 0), 0, 0, 0), audio_result::NotOpen);
            EXPECT_EQ(old->FillBuffer(old->GetBuffer(0), false), audio_result::NotOpen);
            SoundBuffer3D* placed = nullptr;
            EXPECT_EQ(old->Get3DBuffer(0, &placed), audio_result::NotOpen);
            platform::SoundBuffer& buffer = *old->GetBuffer(0);
            EXPECT_FALSE(buffer.SetVolume(-10000));
            EXPECT_FALSE(buffer.SetPosition(0));
            EXPECT_EQ(buffer.Duplicate(), nullptr);
            EXPECT_TRUE(fresh->IsPlaying());
            Render(Frames);  // the feed thread and the render give an old stream its chance to meddle

            old.reset();
            EXPECT_TRUE(fresh->IsPlaying());
            EXPECT_EQ(fresh->Stop(), audio_result::Ok);
            EXPECT_EQ(fresh->Play(0, 0, 0, -1, 0), audio_result::Ok);
            const std::vector<float> out = Render(Frames);
            EXPECT_GT(Loudness(out, 0), 1.0);
            EXPECT_GT(Loudness(out, 1), 1.0);
        }
}

}  // namespace
