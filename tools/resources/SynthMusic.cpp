/*
 * Renders a TrackPlan into one mono buffer by adding every voice in place, bar by bar. RenderTrack
 * fixes the length first, since voices are cut at the buffer's end, then turns scale steps into
 * frequencies through ScaleNote and NoteFrequency. The tune's random sequence and current step
 * carry over from bar to bar, so bars must be rendered in order. The fade and the final levelling
 * work on the finished mix and have to come last.
 */
#include "tools/resources/SynthMusic.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

float NoteFrequency(int midi)
{
    // Note 69 is 440 Hz and twelve semitones double it, so note 57 gives 220 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

// The MIDI note of scale step `step` (0 the tonic; any integer, by octaves).
int ScaleNote(const TrackPlan& plan, int step)
{
    static const int minor[7] = {0, 2, 3, 5, 7, 8, 10};
    static const int major[7] = {0, 2, 4, 5, 7, 9, 11};
    // Rounds down for negative steps too, where plain division would round towards zero. Step -1
    // gives octave -1 and degree 6, the note just below the tonic, and the degree stays within
    // 0..6.
    const int octave = step >= 0 ? step / 7 : -((-step + 6) / 7);
    const int degree = step - octave * 7;
    return plan.root + 12 * octave + (plan.minor ? minor : major)[degree];
}

class Sequence {
public:
    explicit Sequence(std::uint32_t seed) : state(seed) {}
    int Next(int range)
    {
        state = state * 1103515245u + 12345u;
        // Takes the high bits because the low bits of such a generator repeat quickly. The range
        // must be above zero.
        return static_cast<int>((state >> 16) % static_cast<std::uint32_t>(range));
    }

private:
    std::uint32_t state;
};

void Kick(Buffer& out, float at)
{
    AddTone(out, at, 0.18f, 120, 42, 0.9f, Wave::Sine, 0.002f, 0.07f);
}

void Snare(Buffer& out, float at, std::uint32_t seed)
{
    AddNoise(out, at, 0.16f, 0.45f, 0.6f, 0.4f, 0.001f, 0.05f, seed);
    AddTone(out, at, 0.1f, 190, 150, 0.25f, Wave::Triangle, 0.001f, 0.04f);
}

void Hat(Buffer& out, float at, std::uint32_t seed)
{
    // Noise minus its low part: a bright tick.
    Buffer tick = Silence(0.05f);
    AddNoise(tick, 0, 0.05f, 0.18f, 1.0f, 1.0f, 0.001f, 0.012f, seed);
    Buffer low = Silence(0.05f);
    // The same seed repeats the same noise, so subtracting this filtered copy removes the low part
    // of the very samples in the tick.
    AddNoise(low, 0, 0.05f, 0.18f, 0.2f, 0.2f, 0.001f, 0.012f, seed);
    const std::size_t first = static_cast<std::size_t>(at * Rate);
    for (std::size_t i = 0; i < tick.size() && first + i < out.size(); ++i)
        out[first + i] += tick[i] - low[i];
}

}  // namespace

Buffer RenderTrack(const TrackPlan& plan)
{
    const float beat = 60.0f / plan.bpm, bar = 4 * beat;
    const float music = bar * static_cast<float>(plan.bars);
    // At 120 bpm four bars last 8 s; with a 1 s fade and 12 s asked for, a piece that does not
    // loop gets 12 s.
    const float total = plan.loops ? music : std::max(music + plan.fadeSeconds, plan.seconds);
    Buffer out = Silence(total);
    Sequence choices(plan.seed);
    int tuneStep = 7;
    for (int b = 0; b < plan.bars; ++b) {
        const float start = bar * static_cast<float>(b);
        const bool last = b == plan.bars - 1;
        // The progression must not be empty, as the remainder by its size would be undefined.
        const int degree = plan.progression[static_cast<std::size_t>(b) % plan.progression.size()];
        const int chord[3] = {degree, degree + 2, degree + 4};
        // A piece that does not loop lets its last chord ring on.
        const float hold = !plan.loops && last ? total - start : bar;
        if (plan.pad > 0)
            for (int step : chord) {
                const float f = NoteFrequency(ScaleNote(plan, step + 14));
                // The decay is twice the hold, so a one-bar chord is still at about 69% of its
                // level when it ends.
                AddTone(out, start, hold, f, f, plan.pad, Wave::Triangle, 0.25f * bar, 2 * hold, 0.004f);
                AddTone(out, start, hold, f * 2.003f, f * 2.003f, plan.pad * 0.3f, Wave::Sine, 0.3f * bar, 2 * hold);
            }
        if (plan.bass > 0) {
            const float f = NoteFrequency(ScaleNote(plan, degree));
            const int notes = plan.bassEighths ? 8 : 2;
            const float length = bar / static_cast<float>(notes);
            for (int n = 0; n < notes; ++n) {
                const float octave = plan.bassEighths && n % 2 ? 2.0f : 1.0f;
                AddTone(out, start + length * static_cast<float>(n), length * 0.95f, f * octave, f * octave, plan.bass,
                        Wave::Saw, 0.005f, plan.bassEighths ? 0.12f : 0.5f * length);
            }
        }
        if (plan.arpeggio > 0)
            for (int n = 0; n < 8; ++n) {
                // Plays chord tones 0, 1, 2, 0, then 2, 0, 1, 2, with the last of each four raised
                // an octave (7 steps).
                const int step = chord[(n + (n / 4)) % 3] + 14 + (n % 4 == 3 ? 7 : 0);
                const float f = NoteFrequency(ScaleNote(plan, step));
                AddTone(out, start + beat / 2 * static_cast<float>(n), beat / 2, f, f, plan.arpeggio, Wave::Square,
                        0.004f, 0.09f);
            }
        if (plan.tune > 0)
            for (int n = 0; n < 4; ++n) {
                // Step to a nearby chord tone, now and then resting.
                if (choices.Next(5) == 0 && n != 0)
                    continue;
                const int target = chord[choices.Next(3)] + 14;
                // Moves at most two scale steps per note: from 7 towards 14 it goes to 9, then 11.
                tuneStep += std::clamp(target - tuneStep, -2, 2);
                const float f = NoteFrequency(ScaleNote(plan, tuneStep));
                // The closing note starts three beats into the bar and lasts from there to the
                // buffer's end.
                const float length = last && n == 3 && !plan.loops ? total - start - 3 * beat : beat;
                AddTone(out, start + beat * static_cast<float>(n), length, f, f, plan.tune, Wave::Square, 0.01f,
                        last && !plan.loops ? 1.5f : 0.35f * beat, 0.006f);
            }
        if (plan.drums > 0)
            for (int n = 0; n < 8; ++n) {
                const float at = start + beat / 2 * static_cast<float>(n);
                if (n == 0 || n == 4 || (n == 5 && b % 2))
                    Kick(out, at);
                if (n == 2 || n == 6)
                    Snare(out, at, plan.seed + static_cast<std::uint32_t>(b * 8 + n));
                Hat(out, at, plan.seed * 7 + static_cast<std::uint32_t>(b * 8 + n));
            }
    }
    if (!plan.loops && plan.fadeSeconds > 0) {
        const std::size_t fade = static_cast<std::size_t>(plan.fadeSeconds * Rate);
        // Counts back from the end: the last sample is multiplied by 0 and earlier ones rise
        // towards 1.
        for (std::size_t i = 0; i < fade && i < out.size(); ++i)
            out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    // Summed voices may exceed 1, so the plan's levels matter relative to each other and the peak
    // is set here.
    Normalize(out, 0.7f);
    return out;
}

}  // namespace synth
