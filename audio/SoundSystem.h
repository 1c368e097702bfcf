#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "app/facade/EngineInterface.h"
#include "audio/SoundInterface.h"
#include "audio/StreamSignal.h"
#include "platform/Handles.h"

class AudioDevice;
class MusicTrack;
class SoundClip;
class StreamedClip;

// The game's sound service (code 4): effects from wave files of at most 1,000,000 bytes,
// each never played over itself; music tracks; sound cues; one wave streamed on a thread.
class SoundSystem final : public SoundInterface, public EngineInterface {
public:
    static constexpr std::uint64_t MaxSoundFileBytes = 1000000;

    explicit SoundSystem(WindowHandle window);
    ~SoundSystem() override;

    bool OpenStream(const char* file) override;
    bool PlayStream(bool loop) override;
    void StopStream() override;
    void ResetStream() override;
    bool LoadSound(std::int32_t id, const char* file) override;
    bool PlaySound(std::int32_t id) override;
    void UnloadSound(std::int32_t id) override;
    void LoadMusic(std::int32_t id, const char* file, bool loop) override;
    void PlayMusic(std::int32_t id) override;
    void StopMusic(std::int32_t id) override;
    void RewindMusic(std::int32_t id) override;
    void HandleMusicEvents(std::int32_t id) override;
    void PlayPendingSound(Entity* entity) override;

    bool InitDevice(WindowHandle window);
    static void StreamThreadProc(SoundSystem* system);
    StreamedClip* GetStream() const { return stream.get(); }
    StreamSignal& GetNotifyEvent() { return notifyEvent; }
    bool IsStreamLooping() const { return streamLoop; }
    // True when the sound device could be opened.
    bool HasDevice() const;

private:
    MusicTrack* FindTrack(std::int32_t id) const;
    void EndStreamThread();

    WindowHandle window;
    std::map<std::int32_t, std::unique_ptr<SoundClip>> sounds;
    std::map<std::int32_t, std::unique_ptr<MusicTrack>> music;
    mutable std::mutex musicGuard;  // the main thread looks tracks up for their events
    std::unique_ptr<AudioDevice> device;
    std::unique_ptr<StreamedClip> stream;
    bool streamLoop = false;
    std::thread streamThread;
    StreamSignal notifyEvent;
};
