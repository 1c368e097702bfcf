#pragma once

class ObjectTracker;

// Registers the model toolkit service (code 7).
void RegisterToolkitTypes(ObjectTracker& factory);
