/*
 * Times how fast music is decoded and sound effects are mixed, and reports how many times faster
 * than real time that is. Each half returns its working time and the playing time it produced, or
 * a reason for failing. The final row pools both halves for the verdict and shows their separate
 * speeds in the note. Effects go through a loopback output, so mixing runs as fast as the
 * processor allows instead of at the pace of a sound device.
 */
#include "tools/bench/AudioFigure.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "audio/SoundSystem.h"
#include "audio/WaveFileIO.h"
#include "game/MissionTables.h"
#include "model/LocalPath.h"
#include "platform/Mp3Decoder.h"
#include "platform/SoundOutput.h"
#include "tools/bench/Stopwatch.h"

namespace bench {

namespace {

// The rate the sound system sets its output to.
constexpr double MixingRate = 22050.0;
constexpr std::uint32_t MixSlice = 1024;  // frames rendered at a time

// The result of one half of the measurement. A non-empty why marks a failure, and the times are
// then not used.
struct Timed {
    double workMs = 0.0;
    double playMs = 0.0;
    std::string why;
};

// Decodes each track to its end (in quick mode its first seconds only).
Timed DecodeMusic(const Options& options)
{
    Timed timed;
    std::vector<std::int16_t> samples(1 << 16);
    for (const MusicFile& track : MissionMusic()) {
        std::unique_ptr<platform::Mp3Decoder> decoder = platform::Mp3Decoder::Open(LocalPath(track.file).c_str());
        if (!decoder) {
            timed.why = std::string("cannot decode ") + track.file;
            return timed;
        }
        // Samples are counted across channels: 44100 Hz stereo gives 88200 a second, so quick mode
        // stops at the first read that reaches 176400.
        const double perSecond = static_cast<double>(decoder->SamplesPerSecond()) * decoder->Channels();
        const double limit = options.quick ? 2.0 * perSecond : 1e18;
        double decoded = 0.0;
        Stopwatch watch;
        while (decoded < limit) {
            const std::size_t got = decoder->Read(samples.data(), samples.size());
            if (got == 0)
                break;
            decoded += static_cast<double>(got);
        }
        // Opening the decoder is not timed. Playing time comes from the samples actually decoded,
        // so a read that overshoots the quick limit does not distort the ratio.
        timed.workMs += watch.Milliseconds();
        timed.playMs += decoded / perSecond * 1000.0;
    }
    return timed;
}

// The playing time of a wave file in milliseconds; 0 when it cannot be read.
double WaveMs(const char* file)
{
    WaveFileIO wave;
    if (!Succeeded(wave.Open(LocalPath(file).c_str(), nullptr, WaveFileIO::ReadMode)) || !wave.GetFormat())
        return 0.0;
    const WaveFormat& format = *wave.GetFormat();
    if (format.blockAlign == 0 || format.samplesPerSecond == 0)
        return 0.0;
    // Bytes to frames to time: 88200 bytes with a block align of 4 are 22050 frames, which at
    // 22050 Hz last 1000 ms.
    return static_cast<double>(wave.GetSize()) / format.blockAlign / format.samplesPerSecond * 1000.0;
}

// Every effect started at once on the loopback output, mixed until the longest has played.
Timed MixEffects(const Options& options)
{
    Timed timed;
    // Switched before the sound system is constructed, and switched back only after the enclosed
    // block has destroyed it.
    platform::UseLoopbackOutput(true);
    {
        SoundSystem sound(nullptr);
        if (!sound.HasDevice()) {
            timed.why = "no loopback sound output";
        } else {
            double longest = 0.0;
            for (const SoundFile& effect : MissionSounds()) {
                if (!sound.LoadSound(effect.id, LocalPath(effect.file).c_str())) {
                    timed.why = std::string("cannot load ") + effect.file;
                    break;
                }
                longest = std::max(longest, WaveMs(effect.file));
            }
            const int rounds = options.quick ? 1 : 5;
            std::vector<float> mixed(MixSlice * 2);
            // A failed load has set why, so no round is played with an incomplete set of effects.
            for (int round = 0; round < rounds && timed.why.empty(); ++round) {
                for (const SoundFile& effect : MissionSounds())
                    sound.PlaySound(effect.id);
                // An effect of 1500 ms needs 33075 frames, which the loop renders as 33 slices of
                // 1024, rounding the end up to a whole slice.
                const auto frames = static_cast<std::uint64_t>(longest / 1000.0 * MixingRate);
                Stopwatch watch;
                for (std::uint64_t done = 0; done < frames; done += MixSlice)
                    platform::RenderLoopback(mixed.data(), MixSlice);
                // Read before the draining loop, whose 8192 frames therefore count neither as work
                // nor as play.
                timed.workMs += watch.Milliseconds();
                // The effects overlap, so a round plays for as long as the longest one, not for
                // their sum.
                timed.playMs += longest;
                // Let every voice end before the next round starts them again.
                for (std::uint64_t done = 0; done < MixSlice * 8; done += MixSlice)
                    platform::RenderLoopback(mixed.data(), MixSlice);
            }
        }
    }
    platform::UseLoopbackOutput(false);
    return timed;
}

}  // namespace

Row MeasureAudio(const Options& options)
{
    Row row;
    row.name = "audio";
    row.goal = ">= 100x";
    const Timed music = DecodeMusic(options);
    const Timed effects = MixEffects(options);
    // Without both halves the row keeps its default verdict of missed and carries one reason, the
    // music's first.
    if (!music.why.empty() || !effects.why.empty()) {
        row.note = music.why.empty() ? effects.why : music.why;
        return row;
    }
    const double work = music.workMs + effects.workMs;
    const double play = music.playMs + effects.playMs;
    row.figure = FormatValue(work, "ms");
    row.baseline = FormatLabelled(play / 1000.0, "s", "played");
    // Playing time over working time: 600 s of sound produced in 3 s of work is 200x and meets the
    // goal.
    row.ratio = Ratio(play, work);
    row.met = Meets(row.ratio, {Goal::Compare::AtLeast, 100.0});
    row.note = "music " + FormatValue(Ratio(music.playMs, music.workMs), "") + "x, effects " +
               FormatValue(Ratio(effects.playMs, effects.workMs), "") + "x real time";
    return row;
}

}  // namespace bench
