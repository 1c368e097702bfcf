// The seven music tracks: synthesised pieces encoded as mp3.
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Mp3Decoder.h"
#include "platform/Mp3Encoder.h"
#include "tools/resources/ResourceParts.h"
#include "tools/resources/SynthMusic.h"

namespace {

using synth::TrackPlan;

constexpr int KilobitsPerSecond = 64;

struct Track {
    // Feeds the renderer; the two numbers below never reach it and serve only to check the decoded
    // file.
    TrackPlan plan;
    // The length the track must have, in seconds, with its tolerance.
    float seconds, tolerance;
};

// Sets the six values given for every track; whatever else a plan holds keeps its default until
// Tracks() overrides it.
TrackPlan Plan(float bpm, int bars, int root, bool minor, std::vector<int> progression, std::uint32_t seed)
{
    TrackPlan plan;
    plan.bpm = bpm;
    plan.bars = bars;
    plan.root = root;
    plan.minor = minor;
    plan.progression = std::move(progression);
    plan.seed = seed;
    return plan;
}

// By file number. 0 and 1 are loaded but never played: two short calm pieces. 2 the opening
// and 3 scene one loop; 4 the title lasts as long as the fly-over; 5 the fights loop; 6 the
// ending lasts as long as the ending.
std::vector<Track> Tracks()
{
    // The position in this vector becomes the file number, so the order of the push_back calls
    // must not change.
    std::vector<Track> tracks;
    // The expected length follows from the plan: at four beats to a bar, 2 bars at 80 bpm last 8 *
    // 60 / 80 = 6 s, and the 1 s fade makes 7. Changing bpm, bars or the fade means changing the
    // expected length too.
    TrackPlan calm = Plan(80, 2, 48, false, {0, 3}, 3);
    calm.loops = false;
    calm.fadeSeconds = 1;
    tracks.push_back({calm, 7, 1});
    TrackPlan sting = Plan(100, 2, 50, true, {0, 5}, 4);
    sting.arpeggio = 0.05f;
    sting.loops = false;
    sting.fadeSeconds = 1;
    tracks.push_back({sting, 5.8f, 1});

    TrackPlan opening = Plan(96, 4, 45, true, {0, 5, 3, 4}, 5);
    opening.pad = 0.14f;
    opening.bass = 0.2f;
    opening.tune = 0.05f;
    tracks.push_back({opening, 10, 0.1f});

    TrackPlan scene = Plan(90, 4, 50, true, {0, 3, 5, 4}, 6);
    scene.arpeggio = 0.05f;
    scene.bass = 0.18f;
    tracks.push_back({scene, 10.67f, 0.1f});

    TrackPlan title = Plan(120, 4, 52, true, {0, 5, 6, 2}, 7);
    title.drums = 0.5f;
    title.tune = 0.07f;
    title.bassEighths = true;
    title.loops = false;
    title.seconds = 9.2f;
    title.fadeSeconds = 1.2f;
    tracks.push_back({title, 9.2f, 0.4f});

    // A looping track is expected to last just its bars: 8 bars of four beats at 140 bpm give 32 *
    // 60 / 140 = 13.71 s. Its tolerance is only 0.1 s, against 0.4 to 1 s for the pieces that do
    // not loop.
    TrackPlan fight = Plan(140, 8, 52, true, {0, 0, 5, 6, 0, 0, 3, 4}, 8);
    fight.drums = 0.6f;
    fight.bassEighths = true;
    fight.arpeggio = 0.04f;
    fight.tune = 0.06f;
    fight.pad = 0.08f;
    tracks.push_back({fight, 13.71f, 0.1f});

    TrackPlan ending = Plan(84, 11, 48, false, {0, 4, 5, 3, 0, 3, 4, 4}, 9);
    ending.tune = 0.07f;
    ending.bass = 0.2f;
    ending.arpeggio = 0.03f;
    ending.loops = false;
    // The bars alone would give 44 * 60 / 84 = 31.4 s, so the length is set outright and must
    // agree with the 35 expected below.
    ending.seconds = 35;
    ending.fadeSeconds = 3;
    tracks.push_back({ending, 35, 0.5f});
    return tracks;
}

std::filesystem::path TrackFile(const std::filesystem::path& root, std::size_t number)
{
    return root / "resource" / "music" / (std::to_string(number) + ".mp3");
}

}  // namespace

void WriteMusic(const std::filesystem::path& root)
{
    std::filesystem::create_directories(root / "resource" / "music");
    const std::vector<Track> tracks = Tracks();
    for (std::size_t n = 0; n < tracks.size(); ++n) {
        const std::vector<std::int16_t> pcm = synth::ToPcm16(synth::RenderTrack(tracks[n].plan));
        const std::vector<std::uint8_t> mp3 = platform::EncodeMonoMp3(pcm.data(), pcm.size(), synth::Rate, KilobitsPerSecond);
        const std::filesystem::path file = TrackFile(root, n);
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(mp3.data()), static_cast<std::streamsize>(mp3.size()));
        // Writing zero bytes leaves the stream in good state, so an empty encoding has to be
        // tested for separately.
        if (mp3.empty() || !out)
            throw std::runtime_error("cannot write " + file.string());
    }
}

void ValidateMusic(const std::filesystem::path& root)
{
    // The same table drives writing and checking, so a track added there is checked without
    // further change here.
    const std::vector<Track> tracks = Tracks();
    for (std::size_t n = 0; n < tracks.size(); ++n) {
        const std::filesystem::path file = TrackFile(root, n);
        auto decoder = platform::Mp3Decoder::Open(file.string().c_str());
        if (!decoder)
            throw std::runtime_error(file.string() + " does not decode");
        std::vector<std::int16_t> buffer(8192);
        std::size_t samples = 0;
        // A read of zero ends the loop. A stream that stops early is not reported here but shows
        // up as too short a length below.
        while (const std::size_t got = decoder->Read(buffer.data(), buffer.size()))
            samples += got;
        // The count covers all channels together, hence the division by both: 441000 samples in
        // one channel at 44100 Hz are 10 s.
        const double seconds = static_cast<double>(samples) / decoder->Channels() / decoder->SamplesPerSecond();
        if (std::abs(seconds - tracks[n].seconds) > tracks[n].tolerance)
            throw std::runtime_error(file.string() + " decodes to " + std::to_string(seconds) + " s");
    }
}
