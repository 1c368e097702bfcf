#pragma once

#include <cstdint>

class Entity;

// The sound service: effects by id, music tracks by id, the pending sound cue of a scene
// object and one streamed wave. Every operation has a do-nothing default.
class SoundInterface {
public:
    virtual bool OpenStream(const char*) { return false; }
    virtual bool PlayStream(bool) { return false; }
    virtual void StopStream() {}
    virtual void ResetStream() {}
    virtual bool LoadSound(std::int32_t, const char*) { return false; }
    virtual bool PlaySound(std::int32_t) { return false; }
    virtual void UnloadSound(std::int32_t) {}
    virtual void LoadMusic(std::int32_t, const char*, bool) {}
    virtual void PlayMusic(std::int32_t) {}
    virtual void StopMusic(std::int32_t) {}
    virtual void RewindMusic(std::int32_t) {}
    virtual void HandleMusicEvents(std::int32_t) {}
    virtual void PlayPendingSound(Entity*) {}
    virtual ~SoundInterface() = default;
};
