/*
 * Registers how the factory builds the sound system; the creation arguments must point to a
 * WindowArgs.
 */
#include "audio/AudioTypes.h"

#include "app/factory/CreationArgs.h"
#include "app/factory/GameObjectFactory.h"
#include "audio/SoundSystem.h"

void RegisterAudioTypes(ObjectTracker& factory)
{
    RegisterType<SoundSystem>(factory, Code::SoundSystem, [](const void* args) -> void* {
        return new SoundSystem(static_cast<const WindowArgs*>(args)->window);
    });
}
