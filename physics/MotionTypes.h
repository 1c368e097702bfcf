#pragma once

class ObjectTracker;

// Registers the motion controller (code 6).
void RegisterMotionTypes(ObjectTracker& factory);
