#pragma once

#include <cstdint>
#include <vector>

// Sound synthesis for the generated effects and music: mono float samples in -1..1 mixed
// into buffers, then turned into 16-bit samples. Everything is deterministic.
namespace synth {

constexpr int Rate = 22050;

using Buffer = std::vector<float>;

// White noise from a fixed seed.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state(seed) {}
    float Next();

private:
    std::uint32_t state;
};

// A one-pole low-pass filter; coefficient 0..1 (1 passes everything).
class LowPass {
public:
    explicit LowPass(float coefficient) : a(coefficient) {}
    float Step(float in) { return value += a * (in - value); }
    void SetCoefficient(float coefficient) { a = coefficient; }

private:
    float a;
    float value = 0;
};

enum class Wave { Sine, Saw, Square, Triangle };

float Oscillator(Wave wave, float phase);
// Attack then exponential decay; `decay` is the time in seconds to fall to about a third.
float Envelope(float t, float attack, float decay);

// A tone from frequency f0 sliding to f1 over the length, under an attack-decay envelope.
void AddTone(Buffer& out, float start, float length, float f0, float f1, float gain, Wave wave, float attack,
             float decay, float vibrato = 0);
// Filtered noise under an attack-decay envelope; the filter opens from c0 to c1.
void AddNoise(Buffer& out, float start, float length, float gain, float c0, float c1, float attack, float decay,
              std::uint32_t seed);

// Scales the buffer so its loudest sample reaches `peak`.
void Normalize(Buffer& samples, float peak);
std::vector<std::int16_t> ToPcm16(const Buffer& samples);
Buffer Silence(float seconds);

}  // namespace synth
