#pragma once

// OpenAL placement of voices and of the listener; seen by platform sources only. Spatial
// voices and the listener are placed from one thread at a time.
#include <AL/al.h>

#include "platform/Spatial.h"

namespace platform::al {

// Makes a voice spatial: placed in the world at the default placement, its attenuation scaled
// by the listener's rolloff factor from now on. Forget it before deleting it.
bool MakeSpatial(ALuint source);
void ForgetSpatial(ALuint source);
// The voices of a context end with it: forgets them all.
void ForgetAllSpatial();
bool PlaceSource(ALuint source, const VoicePlacement& placement);
// The listener of the current context, and the rolloff factor of every spatial voice.
bool PlaceListener(const ListenerPlacement& listener);

}  // namespace platform::al
