#pragma once

class ObjectTracker;

// Registers the camera body (code 17).
void RegisterCameraBodyTypes(ObjectTracker& factory);
