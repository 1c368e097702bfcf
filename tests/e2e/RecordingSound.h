#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "audio/SoundInterface.h"

// The sound system as the mission uses it, with every call the run makes written down (with
// the number of frames drawn before it) and passed on to the real one.
class RecordingSound final : public SoundInterface {
public:
    // PlayCue: the pending cue of an entity was due to sound.
    enum class Call { PlayMusic, StopMusic, RewindMusic, PlaySound, PlayCue };
    struct Entry {
        Call call;
        std::int32_t id;
        int framesBefore;  // frames drawn before the call
        bool done;         // effects: the sound device started a voice for it
    };

    RecordingSound(SoundInterface& real, std::function<int()> framesDrawn)
        : real(real), framesDrawn(std::move(framesDrawn))
    {
    }

    bool OpenStream(const char* file) override { return real.OpenStream(file); }
    bool PlayStream(bool loop) override { return real.PlayStream(loop); }
    void StopStream() override { real.StopStream(); }
    void ResetStream() override { real.ResetStream(); }
    bool LoadSound(std::int32_t id, const char* file) override { return real.LoadSound(id, file); }
    bool PlaySound(std::int32_t id) override;
    void UnloadSound(std::int32_t id) override { real.UnloadSound(id); }
    void LoadMusic(std::int32_t id, const char* file, bool loop) override { real.LoadMusic(id, file, loop); }
    void PlayMusic(std::int32_t id) override;
    void StopMusic(std::int32_t id) override;
    void RewindMusic(std::int32_t id) override;
    void HandleMusicEvents(std::int32_t id) override { real.HandleMusicEvents(id); }
    // The cue of the entity's current step sounds once (or again, if it repeats).
    void PlayPendingSound(Entity* entity) override;

    const std::vector<Entry>& Entries() const { return entries; }

private:
    void Note(Call call, std::int32_t id, bool done) { entries.push_back({call, id, framesDrawn(), done}); }

    SoundInterface& real;
    std::function<int()> framesDrawn;
    std::vector<Entry> entries;
};
