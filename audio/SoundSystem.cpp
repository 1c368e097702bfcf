#include "audio/SoundSystem.h"

#include "audio/AudioDevice.h"
#include "audio/MusicTrack.h"
#include "audio/SoundClip.h"
#include "audio/StreamedClip.h"
#include "scene/Entity.h"
#include "scene/StateSound.h"

SoundSystem::SoundSystem(WindowHandle owner) : window(owner)
{
    InitDevice(owner);
}

SoundSystem::~SoundSystem()
{
    EndStreamThread();
    stream.reset();
    sounds.clear();
    device.reset();
    music.clear();
}

bool SoundSystem::InitDevice(WindowHandle)
{
    return false;
}

void SoundSystem::EndStreamThread()
{
    if (streamThread.joinable()) {
        notifyEvent.PostQuit();
        streamThread.join();
    }
}

bool SoundSystem::OpenStream(const char*)
{
    return false;
}

bool SoundSystem::PlayStream(bool)
{
    return false;
}

void SoundSystem::StopStream()
{
    EndStreamThread();
}

void SoundSystem::ResetStream() {}

bool SoundSystem::LoadSound(std::int32_t id, const char*)
{
    return sounds.count(id) != 0;
}

bool SoundSystem::PlaySound(std::int32_t)
{
    return false;
}

void SoundSystem::UnloadSound(std::int32_t id)
{
    sounds.erase(id);
}

void SoundSystem::LoadMusic(std::int32_t, const char*, bool) {}

MusicTrack* SoundSystem::FindTrack(std::int32_t id) const
{
    const auto found = music.find(id);
    return found == music.end() ? nullptr : found->second.get();
}

void SoundSystem::PlayMusic(std::int32_t) {}
void SoundSystem::StopMusic(std::int32_t) {}
void SoundSystem::RewindMusic(std::int32_t) {}
void SoundSystem::HandleMusicEvents(std::int32_t) {}

void SoundSystem::PlayPendingSound(Entity* entity)
{
    if (!entity)
        return;
    StateSound* cue = entity->GetBody().GetCurrentSound();
    if (!cue)
        return;
    if (cue->IsPlayed() && cue->IsRepeatable() != 1)
        return;
    PlaySound(cue->GetSound());
    cue->SetPlayed(1);
}

void SoundSystem::StreamThreadProc(SoundSystem*) {}
