#pragma once

class ObjectTracker;

// Registers the keyboard device (code 3).
void RegisterInputTypes(ObjectTracker& factory);
