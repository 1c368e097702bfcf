#pragma once

class ObjectTracker;

// Registers the collision world (code 2) and the colliders (codes 22-25).
void RegisterPhysicsTypes(ObjectTracker& factory);
