// The ten sound effects: short synthesised PCM waves, one per cue.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/WaveFileIO.h"
#include "tools/resources/ResourceParts.h"
#include "tools/resources/SynthVoice.h"

namespace {

using namespace synth;

// One sound: the length of its buffer, and a function that adds its layers to that buffer, which
// starts out silent.
struct Effect {
    float seconds;
    std::function<void(Buffer&)> draw;
};

// By file number: 0 hand beat, 1 kick, 2 jump kick, 3 unique skill, 4 light hit, 5 heavy hit,
// 6 knocked down, 7 an enemy's fall, 8 the player's fall, 9 a door.
const std::vector<Effect>& Effects()
{
    // Built once and handed out by reference, so the loops can call Effects() repeatedly at no
    // cost. The position in the list is the file number. In each layer the start and length, the
    // two numbers after the buffer, must fit the effect: here 0.02 + 0.12 = 0.14.
    static const std::vector<Effect> effects = {
        {0.14f, [](Buffer& b) {
             AddNoise(b, 0, 0.14f, 0.6f, 0.15f, 0.6f, 0.03f, 0.03f, 11);
             AddTone(b, 0.02f, 0.12f, 180, 90, 0.5f, Wave::Sine, 0.002f, 0.04f);
         }},
        {0.18f, [](Buffer& b) {
             AddNoise(b, 0, 0.18f, 0.5f, 0.1f, 0.4f, 0.05f, 0.04f, 12);
             AddTone(b, 0.04f, 0.14f, 120, 50, 0.8f, Wave::Sine, 0.002f, 0.05f);
         }},
        {0.26f, [](Buffer& b) {
             // Two stages: a noise alone at first, then at 0.13 s a falling tone and a second
             // noise start together for the blow.
             AddNoise(b, 0, 0.2f, 0.5f, 0.05f, 0.5f, 0.12f, 0.05f, 13);
             AddTone(b, 0.13f, 0.13f, 150, 55, 0.9f, Wave::Sine, 0.002f, 0.05f);
             AddNoise(b, 0.13f, 0.1f, 0.5f, 0.6f, 0.3f, 0.001f, 0.03f, 14);
         }},
        {0.36f, [](Buffer& b) {
             AddNoise(b, 0, 0.36f, 0.6f, 0.08f, 0.5f, 0.1f, 0.25f, 15);
             // Both tones triple in pitch over the effect, and the second starts and ends at one
             // and a half times the first: 450 to 300, 1350 to 900.
             AddTone(b, 0, 0.36f, 300, 900, 0.35f, Wave::Triangle, 0.05f, 0.3f, 0.05f);
             AddTone(b, 0, 0.36f, 450, 1350, 0.2f, Wave::Sine, 0.05f, 0.3f, 0.05f);
         }},
        {0.12f, [](Buffer& b) {
             AddNoise(b, 0, 0.12f, 0.8f, 0.7f, 0.3f, 0.001f, 0.025f, 16);
             AddTone(b, 0, 0.1f, 320, 200, 0.5f, Wave::Square, 0.001f, 0.03f);
         }},
        {0.2f, [](Buffer& b) {
             AddNoise(b, 0, 0.2f, 0.9f, 0.6f, 0.2f, 0.001f, 0.04f, 17);
             AddTone(b, 0, 0.2f, 160, 70, 0.8f, Wave::Sine, 0.001f, 0.07f);
         }},
        {0.32f, [](Buffer& b) {
             AddTone(b, 0, 0.32f, 90, 35, 1.0f, Wave::Sine, 0.002f, 0.12f);
             AddNoise(b, 0, 0.32f, 0.7f, 0.3f, 0.05f, 0.002f, 0.1f, 18);
         }},
        {0.38f, [](Buffer& b) {
             // The quieter sine starts and ends an octave above the saw, 480 over 240 and 220 over
             // 110. The next effect is built the same way from lower pitches and lasts slightly
             // longer.
             AddTone(b, 0, 0.38f, 240, 110, 0.6f, Wave::Saw, 0.02f, 0.25f, 0.03f);
             AddTone(b, 0, 0.38f, 480, 220, 0.15f, Wave::Sine, 0.02f, 0.25f, 0.03f);
         }},
        {0.4f, [](Buffer& b) {
             AddTone(b, 0, 0.4f, 170, 70, 0.7f, Wave::Saw, 0.02f, 0.3f, 0.04f);
             AddTone(b, 0, 0.4f, 340, 140, 0.15f, Wave::Sine, 0.02f, 0.3f, 0.04f);
         }},
        {0.36f, [](Buffer& b) {
             AddNoise(b, 0, 0.36f, 0.4f, 0.05f, 0.08f, 0.03f, 1.0f, 19);
             AddTone(b, 0, 0.32f, 95, 80, 0.35f, Wave::Square, 0.03f, 1.0f);
             // The closing knock starts at 0.3 s, just before the tone ends at 0.32, and runs to
             // the very end of the effect: 0.3 + 0.06 = 0.36.
             AddNoise(b, 0.3f, 0.06f, 0.8f, 0.8f, 0.4f, 0.001f, 0.02f, 20);
         }},
    };
    return effects;
}

std::filesystem::path SoundFile(const std::filesystem::path& root, std::size_t number)
{
    return root / "resource" / "sound" / (std::to_string(number) + ".wav");
}

// Mono, 16 bits a sample. WriteWave's two bytes per sample and its single channel depend on this,
// so they must change together.
const WaveFormat& EffectFormat()
{
    static const WaveFormat format = WaveFormat::Pcm(1, Rate, 16);
    return format;
}

void WriteWave(const std::filesystem::path& file, const std::vector<std::int16_t>& samples)
{
    WaveFileIO wave;
    const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> data;
    // Wave data is little-endian, so the low byte goes first whatever the host's order. The cast
    // to unsigned keeps the shift free of sign bits: -2 becomes 0xFFFE and is stored as FE FF.
    for (std::int16_t s : samples) {
        data.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(s) & 0xFF));
        data.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(s) >> 8));
    }
    std::uint32_t written = 0;
    // The steps run left to right and stop at the first failure. A short write counts as failure
    // even when Write returns Ok, and closing is part of the test because the file is finished
    // only then.
    if (wave.Open(file.string().c_str(), &EffectFormat(), WaveFileIO::WriteMode) != audio_result::Ok ||
        wave.Write(bytes, data.data(), &written) != audio_result::Ok || written != bytes ||
        wave.Close() != audio_result::Ok)
        throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

void WriteSounds(const std::filesystem::path& root)
{
    std::filesystem::create_directories(root / "resource" / "sound");
    for (std::size_t n = 0; n < Effects().size(); ++n) {
        Buffer samples = Silence(Effects()[n].seconds);
        Effects()[n].draw(samples);
        // Layers add up, as in the heavy hit with 0.9 of noise and 0.8 of tone, so the level is
        // set after all are drawn and before the conversion to 16 bits.
        Normalize(samples, 0.85f);
        WriteWave(SoundFile(root, n), ToPcm16(samples));
    }
}

void ValidateSounds(const std::filesystem::path& root)
{
    for (std::size_t n = 0; n < Effects().size(); ++n) {
        const std::filesystem::path file = SoundFile(root, n);
        WaveFileIO wave;
        // No format is passed when reading: it comes from the file, and is tested for null before
        // IsPcm is asked.
        if (wave.Open(file.string().c_str(), nullptr, WaveFileIO::ReadMode) != audio_result::Ok || !wave.GetFormat() ||
            !wave.GetFormat()->IsPcm())
            throw std::runtime_error(file.string() + " does not read back as a PCM wave");
        // Size in bytes over bytes per second: mono 16-bit sound at 22050 Hz takes 44100 bytes a
        // second, so 6174 bytes last 0.14 s.
        const double seconds = static_cast<double>(wave.GetSize()) / wave.GetFormat()->averageBytesPerSecond;
        // The table's lengths run from 0.12 to 0.4 s, so the longest one already sits at the upper
        // limit.
        if (seconds < 0.08 || seconds > 0.4 || std::filesystem::file_size(file) > 1000000)
            throw std::runtime_error(file.string() + " is not a short effect");
        wave.Close();
    }
}
