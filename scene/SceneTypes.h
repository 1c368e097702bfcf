#pragma once

class ObjectTracker;

// Registers the action records (codes 18-21), the scene object and the fighters (1016-1019).
void RegisterSceneTypes(ObjectTracker& factory);
