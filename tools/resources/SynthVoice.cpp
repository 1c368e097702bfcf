/*
 * Supplies the oscillators, noise, envelopes and level handling from which sounds are mixed.
 * AddTone and AddNoise turn seconds into sample positions and add to what the buffer already
 * holds, stopping at its end rather than growing it. Sums can pass 1 while mixing, so Normalize
 * belongs after the last voice and before ToPcm16, which clips.
 */
#include "tools/resources/SynthVoice.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

constexpr float TwoPi = 6.28318530718f;

}  // namespace

float Noise::Next()
{
    state = state * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly and map to -1 up to just below 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

float Oscillator(Wave wave, float phase)
{
    const float p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine:
        return std::sin(TwoPi * p);
    case Wave::Saw:
        return 2 * p - 1;
    case Wave::Square:
        return p < 0.5f ? 1.0f : -1.0f;
    case Wave::Triangle:
        return p < 0.5f ? 4 * p - 1 : 3 - 4 * p;
    }
    return 0;
}

float Envelope(float t, float attack, float decay)
{
    if (t < 0)
        return 0;
    // A zero attack skips this branch, so it never divides by zero.
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / decay);
}

void AddTone(Buffer& out, float start, float length, float f0, float f1, float gain, Wave wave, float attack,
             float decay, float vibrato)
{
    const int first = static_cast<int>(start * Rate);
    const int count = static_cast<int>(length * Rate);
    float phase = 0;
    for (int i = 0; i < count; ++i) {
        const std::size_t at = static_cast<std::size_t>(first + i);
        if (at >= out.size())
            break;
        const float t = static_cast<float>(i) / Rate;
        // Slides by equal ratios, so f0 must not be zero: from 120 to 42 Hz the halfway pitch is
        // about 71 Hz.
        const float f = f0 * std::pow(f1 / f0, t / length) * (1 + vibrato * std::sin(TwoPi * 6 * t));
        // Summing the phase keeps the wave continuous while the frequency changes.
        phase += f / Rate;
        // A short fade at the end so nothing clicks.
        const float tail = std::min(1.0f, static_cast<float>(count - i) / (0.004f * Rate));
        out[at] += gain * Envelope(t, attack, decay) * tail * Oscillator(wave, phase);
    }
}

void AddNoise(Buffer& out, float start, float length, float gain, float c0, float c1, float attack, float decay,
              std::uint32_t seed)
{
    Noise noise(seed);
    LowPass filter(c0);
    const int first = static_cast<int>(start * Rate);
    const int count = static_cast<int>(length * Rate);
    for (int i = 0; i < count; ++i) {
        const std::size_t at = static_cast<std::size_t>(first + i);
        if (at >= out.size())
            break;
        const float t = static_cast<float>(i) / Rate;
        filter.SetCoefficient(c0 + (c1 - c0) * t / length);
        // Fades the last 88 or so samples, 4 ms, to avoid a click.
        const float tail = std::min(1.0f, static_cast<float>(count - i) / (0.004f * Rate));
        out[at] += gain * Envelope(t, attack, decay) * tail * filter.Step(noise.Next());
    }
}

void Normalize(Buffer& samples, float peak)
{
    float loudest = 0;
    for (float s : samples)
        loudest = std::max(loudest, std::abs(s));
    // A silent buffer is left alone, which avoids dividing by zero.
    if (loudest > 0)
        for (float& s : samples)
            s *= peak / loudest;
}

std::vector<std::int16_t> ToPcm16(const Buffer& samples)
{
    std::vector<std::int16_t> pcm;
    pcm.reserve(samples.size());
    for (float s : samples)
        pcm.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    return pcm;
}

Buffer Silence(float seconds)
{
    return Buffer(static_cast<std::size_t>(seconds * Rate), 0.0f);
}

}  // namespace synth
