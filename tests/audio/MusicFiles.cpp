/*
 * Makes an mp3 from two sine tones with the lame command, and decodes it again to give tests their
 * reference. Because the reference comes from the decoder and not from the tones, the losses of
 * the encoding are already in it. The caller removes the mp3; the intermediate wave is deleted
 * here after encoding.
 */
#include "tests/audio/MusicFiles.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "audio/WaveFileIO.h"
#include "platform/Mp3Decoder.h"

namespace musicfiles {

std::string MakeMp3(const std::string& name, std::uint32_t frames)
{
    // The process id keeps test programs that run at the same time apart.
    const std::string base = "/tmp/audio-test-" + std::to_string(getpid()) + "-" + name;
    const std::string wavPath = base + ".wav";
    const std::string mp3Path = base + ".mp3";
    const WaveFormat format = WaveFormat::Pcm(2, 22050, 16);
    {
        WaveFileIO wave;
        if (wave.Open(wavPath.c_str(), &format, WaveFileIO::WriteMode) < 0)
            return {};
        std::vector<std::uint8_t> bytes;
        for (std::uint32_t i = 0; i < frames; ++i) {
            const double t = i / 22050.0;
            const auto left = static_cast<std::int16_t>(9000 * std::sin(2 * M_PI * 440 * t));
            const auto right = static_cast<std::int16_t>(7000 * std::sin(2 * M_PI * 660 * t));
            for (std::int16_t s : {left, right}) {
                bytes.push_back(static_cast<std::uint8_t>(s));
                bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(s) >> 8));
            }
        }
        std::uint32_t written = 0;
        // Closing is part of the check: the wave must be complete before lame reads it.
        if (wave.Write(static_cast<std::uint32_t>(bytes.size()), bytes.data(), &written) < 0 || wave.Close() < 0)
            return {};
    }
    // The paths stand in single quotes, so name must not contain one.
    const std::string command = "lame --quiet -b 96 '" + wavPath + "' '" + mp3Path + "'";
    const int status = std::system(command.c_str());
    std::remove(wavPath.c_str());
    return status == 0 ? mp3Path : std::string();
}

std::vector<std::int16_t> Decoded(const std::string& path)
{
    std::vector<std::int16_t> samples;
    auto decoder = platform::Mp3Decoder::Open(path.c_str());
    if (!decoder)
        return samples;
    // Counts single values, so one piece holds up to 2048 stereo frames.
    std::int16_t piece[4096];
    while (const std::size_t got = decoder->Read(piece, 4096))
        samples.insert(samples.end(), piece, piece + got);
    return samples;
}

}  // namespace musicfiles
