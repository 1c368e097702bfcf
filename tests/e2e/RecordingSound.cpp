#include "tests/e2e/RecordingSound.h"

#include "scene/Entity.h"
#include "scene/StateSound.h"

bool RecordingSound::PlaySound(std::int32_t id)
{
    const bool done = real.PlaySound(id);
    Note(Call::PlaySound, id, done);
    return done;
}

void RecordingSound::PlayMusic(std::int32_t id)
{
    Note(Call::PlayMusic, id, true);
    real.PlayMusic(id);
}

void RecordingSound::StopMusic(std::int32_t id)
{
    Note(Call::StopMusic, id, true);
    real.StopMusic(id);
}

void RecordingSound::RewindMusic(std::int32_t id)
{
    Note(Call::RewindMusic, id, true);
    real.RewindMusic(id);
}

void RecordingSound::PlayPendingSound(Entity* entity)
{
    StateSound* cue = entity ? entity->GetBody().GetCurrentSound() : nullptr;
    const bool due = cue && (cue->IsPlayed() == 0 || cue->IsRepeatable() == 1);
    if (!due) {
        real.PlayPendingSound(entity);
        return;
    }
    // The real system plays the cue through its own PlaySound, which this one does not see.
    // The real system marks the cue it plays; a repeating cue's mark is cleared first.
    const std::int32_t id = cue->GetSound();
    if (cue->IsRepeatable() == 1)
        cue->SetPlayed(0);
    real.PlayPendingSound(entity);
    Note(Call::PlaySound, id, cue->IsPlayed() != 0);
}
