#pragma once

class ObjectTracker;

// Registers the model loader, the record file and every model element (codes 1000-1015).
void RegisterModelTypes(ObjectTracker& factory);
