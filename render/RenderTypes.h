#pragma once

class ObjectTracker;

// Registers the renderer (code 9) and the camera (code 16).
void RegisterRenderTypes(ObjectTracker& factory);
