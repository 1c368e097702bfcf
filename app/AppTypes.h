#pragma once

class ObjectTracker;

// Registers the window (code 0) and the engine thread (code 1).
void RegisterAppTypes(ObjectTracker& factory);
