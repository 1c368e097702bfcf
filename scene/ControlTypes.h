#pragma once

class ObjectTracker;

// Registers the camera-follow brain (code 10), the free-move controller (11), the fighter
// controllers (1020, 1021) and the melee brain (1022).
void RegisterControlTypes(ObjectTracker& factory);
