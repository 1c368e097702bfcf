// A real-time run on OpenAL Soft's wave-file output: the sound system plays an effect and then
// a looping track, and the file the output wrote must hold both.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "app/MessagePump.h"
#include "audio/SoundSystem.h"
#include "audio/WaveFileIO.h"
#include "platform/MainQueue.h"
#include "tests/audio/MusicFiles.h"
#include "tests/audio/WaveBytes.h"

namespace {

// The process id keeps runs going on at the same time from sharing files.
const std::string base = "/tmp/audio-realtime-" + std::to_string(getpid());
const std::string outputPath = base + "-output.wav";

// Points the library at its wave-file output before anything opens a device.
const bool configured = [] {
    // Uses base and outputPath, which are ready because namespace-scope objects in one source file
    // are initialised in the order they are defined.
    const std::string config = base + ".conf";
    std::ofstream out(config);
    // Dithering and the limiter would alter samples on their way to the file, and the effect is
    // later searched for with no tolerance at all.
    out << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\nfrequency = 22050\n"
           "dither = false\noutput-limiter = false\n[wave]\nfile = "
        << outputPath << "\n";
    setenv("ALSOFT_CONF", config.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    return static_cast<bool>(out);
}();

// Interleaved stereo whose channels differ: the left rises in steps of 97 within -3000 to 2999,
// the right falls in steps of 61 within 0 to -4999. The first frames are (-3000, 0) and (-2903,
// -61), so swapped or mixed channels would not match.
std::vector<std::int16_t> Effect()
{
    std::vector<std::int16_t> samples;
    for (int i = 0; i < 4410; ++i) {  // 0.2 s
        samples.push_back(static_cast<std::int16_t>((i * 97) % 6000 - 3000));
        samples.push_back(static_cast<std::int16_t>(-((i * 61) % 5000)));
    }
    return samples;
}

// Where needle starts in haystack (at a frame boundary), within `steps` per sample; -1 if not.
long Find(const std::vector<std::int16_t>& haystack, const std::vector<std::int16_t>& needle, std::size_t from,
          int steps)
{
    // Stepping by two values keeps left compared with left, provided `from` is even. A start too
    // near the end for the whole needle skips the loop and gives -1.
    for (std::size_t at = from; at + needle.size() <= haystack.size(); at += 2) {
        std::size_t i = 0;
        while (i < needle.size() && std::abs(haystack[at + i] - needle[i]) <= steps)
            ++i;
        if (i == needle.size())
            return static_cast<long>(at);
    }
    return -1;
}

// Stands in for the game's message loop: it drains the queue, passes each music event's lparam
// back to the system, then sleeps briefly. The deadline is checked only between rounds, so a call
// can last slightly longer than span.
void PumpFor(SoundSystem& system, std::chrono::milliseconds span)
{
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
        platform::Message message;
        while (platform::MainQueue::Instance().Peek(message))
            if (message.id == MusicEventMessage)
                system.HandleMusicEvents(static_cast<std::int32_t>(message.lparam));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TEST(WaveOutputRun, TheWrittenFileHoldsTheEffectAndTheLoopingTrack)
{
    ASSERT_TRUE(configured);
    const std::vector<std::int16_t> effect = Effect();
    wavebytes::Bytes effectBytes;
    // The cast keeps the bit pattern of negative samples: -3000 becomes 62536, or 0xF448.
    for (std::int16_t s : effect)
        wavebytes::Put16(effectBytes, static_cast<std::uint16_t>(s));
    const std::string effectPath = wavebytes::WriteTemp("realtime-effect.wav", wavebytes::PcmWave(effectBytes));
    const std::string music = musicfiles::MakeMp3("realtime-music", 11025);  // 0.5 s
    ASSERT_FALSE(music.empty()) << "lame could not encode the test music";
    const std::vector<std::int16_t> track = musicfiles::Decoded(music);
    // Guarantees enough values for the 4000-value opening cut from the track below.
    ASSERT_GT(track.size(), 2u * 10000);

    {
        // The inner block destroys the system, and with it the output, before the written file is
        // opened for reading.
        SoundSystem system(nullptr);
        ASSERT_TRUE(system.HasDevice()) << "the wave-file sound output cannot be opened";
        ASSERT_TRUE(system.LoadSound(1, effectPath.c_str()));
        system.LoadMusic(2, music.c_str(), true);
        ASSERT_TRUE(system.PlaySound(1));
        // Twice the effect's 0.2 s, so it finishes before the music starts. Overlapping music
        // would be mixed into it and defeat the exact search.
        PumpFor(system, std::chrono::milliseconds(400));
        system.PlayMusic(2);
        PumpFor(system, std::chrono::milliseconds(1400));  // the track ends and starts over twice
        system.StopMusic(2);
    }
    std::remove(effectPath.c_str());
    std::remove(music.c_str());

    WaveFileIO written;
    ASSERT_EQ(written.Open(outputPath.c_str(), nullptr, WaveFileIO::ReadMode), audio_result::Ok);
    EXPECT_EQ(written.GetFormat()->channels, 2);
    EXPECT_EQ(written.GetFormat()->samplesPerSecond, 22050u);
    EXPECT_EQ(written.GetFormat()->bitsPerSample, 16);
    std::vector<std::uint8_t> bytes(written.GetSize());
    std::uint32_t read = 0;
    ASSERT_EQ(written.Read(bytes.data(), written.GetSize(), &read), audio_result::Ok);
    std::vector<std::int16_t> output(read / 2);
    // Samples are stored low byte first: 0x48 then 0xF4 gives 0xF448, which reads back as -3000.
    for (std::size_t i = 0; i < output.size(); ++i)
        output[i] = static_cast<std::int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    written.Close();
    std::remove(outputPath.c_str());

    const long effectAt = Find(output, effect, 0, 0);
    ASSERT_GE(effectAt, 0) << "the effect is not in the written file";
    // 2000 stereo frames, about 0.09 s at 22050 Hz.
    const std::vector<std::int16_t> opening(track.begin(), track.begin() + 2 * 2000);
    // Positions count values, not frames. The search starts past the effect's 8820 values and lets
    // each sample differ by up to 2.
    const long firstPlay = Find(output, opening, static_cast<std::size_t>(effectAt) + effect.size(), 2);
    ASSERT_GE(firstPlay, 0) << "the track is not in the written file";
    // Starting a whole track length later keeps the first play from being found again: with
    // firstPlay at 20000 and a track of 22050 values, the search begins at 42050.
    const long secondPlay = Find(output, opening, static_cast<std::size_t>(firstPlay) + track.size(), 2);
    EXPECT_GE(secondPlay, 0) << "the looping track did not start over";
}

}  // namespace
