#pragma once

class ObjectTracker;

// Registers the sound system (code 4).
void RegisterAudioTypes(ObjectTracker& factory);
