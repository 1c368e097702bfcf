// The sound system when the library can open no output at all.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "app/MessagePump.h"
#include "audio/SoundSystem.h"
#include "platform/MainQueue.h"
#include "scene/Entity.h"
#include "scene/StateSound.h"
#include "tests/audio/MusicFiles.h"
#include "tests/audio/WaveBytes.h"

namespace {

// An output the library does not know: opening any device fails.
const bool noOutput = setenv("ALSOFT_DRIVERS", "no-such-output", 1) == 0;

TEST(NoSoundDevice, TheSystemSaysSoOnceAndEverythingStaysSilent)
{
    // The variable was set during static initialisation, before any test body ran. Without it the
    // library could open a real device and the refusals below would not happen.
    ASSERT_TRUE(noOutput);
    const std::string effect = wavebytes::WriteTemp("silent-effect.wav", wavebytes::PcmWave(wavebytes::Samples(400)));
    const std::string music = musicfiles::MakeMp3("silent-music", 4000);
    ASSERT_FALSE(music.empty()) << "lame could not encode the test music";

    // Capture starts before the system is built and ends after it is destroyed, so the exact
    // comparison below also fails on a repeated message or on output from the destructor.
    testing::internal::CaptureStdout();
    {
        SoundSystem system(nullptr);
        EXPECT_FALSE(system.HasDevice());
        // The effect was written just above, so a refusal here comes from the missing device and
        // not from a missing file.
        EXPECT_FALSE(system.LoadSound(1, effect.c_str()));
        EXPECT_FALSE(system.PlaySound(1));
        system.UnloadSound(1);
        system.LoadMusic(2, music.c_str(), true);
        system.PlayMusic(2);
        system.RewindMusic(2);
        system.HandleMusicEvents(2);
        system.StopMusic(2);
        EXPECT_FALSE(system.OpenStream(effect.c_str()));
        EXPECT_FALSE(system.PlayStream(true));
        system.StopStream();
        system.ResetStream();

        Entity entity;
        // The cue has to count as played even though nothing sounded.
        StateSound cue(Action::Kick, 1, 1);
        entity.GetBody().SetStateSound(Action::Kick, &cue);
        entity.GetBody().SetAction(Action::Kick);
        system.PlayPendingSound(&entity);
        EXPECT_EQ(cue.IsPlayed(), 1);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "No sound device could be opened: the game goes on without sound.\n");
    // Drained after the system is gone, so an event posted during its destruction would be found
    // as well.
    platform::Message message;
    while (platform::MainQueue::Instance().Peek(message))
        EXPECT_NE(message.id, MusicEventMessage) << "a silent track announced an event";
    std::remove(effect.c_str());
    std::remove(music.c_str());
}

}  // namespace
