#pragma once

class ObjectTracker;

// Registers every class the program carries with the factory.
void RegisterProgramTypes(ObjectTracker& factory);
