#pragma once

class ObjectTracker;

// Registers the mission and the section runners.
void RegisterGameTypes(ObjectTracker& factory);
