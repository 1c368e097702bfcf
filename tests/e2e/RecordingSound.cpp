#include "tests/e2e/RecordingSound.h"

#include "platform/SoundOutput.h"
#include "scene/Entity.h"
#include "scene/StateSound.h"

bool RecordingSound::PlaySound(std::int32_t id)
{
    const std::uint64_t voices = platform::StaticVoicesStarted();
    const bool done = real.PlaySound(id);
    Note(Call::PlaySound, id, done && platform::StaticVoicesStarted() > voices);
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
    // The real system plays the cue through its own PlaySound, which this one does not see:
    // the cue counts as heard when the device started a voice meanwhile.
    const std::uint64_t voices = platform::StaticVoicesStarted();
    real.PlayPendingSound(entity);
    if (due)
        Note(Call::PlayCue, cue->GetSound(), platform::StaticVoicesStarted() > voices);
}
