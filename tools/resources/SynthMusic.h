#pragma once

#include <cstdint>
#include <vector>

#include "tools/resources/SynthVoice.h"

namespace synth {

// A short piece made of bars of four beats over a progression of triads: a pad, a bass line,
// an arpeggio, a tune and drums, each at its own level (0 leaves it out).
struct TrackPlan {
    float bpm = 120;
    int bars = 4;
    int root = 45;  // MIDI note of the key's tonic
    bool minor = true;
    std::vector<int> progression{0};  // scale degree of each bar's chord, repeated
    float pad = 0.12f, bass = 0.25f, arpeggio = 0, tune = 0, drums = 0;
    bool bassEighths = false;
    // Loops end exactly on the bar line; a piece that does not loop holds its last chord and
    // fades over `fadeSeconds`, lasting `seconds` in all when that is longer than its bars.
    bool loops = true;
    float seconds = 0;
    float fadeSeconds = 0;
    std::uint32_t seed = 1;
};

Buffer RenderTrack(const TrackPlan& plan);

}  // namespace synth
