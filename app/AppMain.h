#pragma once

#include "platform/Display.h"
#include "platform/Messages.h"

// The size for the full-screen mode: the last enumerated mode whose size differs from the
// desktop's, 0 x 0 when there is none.
void ChooseDisplaySize(platform::Display& display, int& width, int& height);

// Runs the message pump inside the exception handlers until it returns normally; each
// handled exception (including one the engine thread left) is reported and the pump entered
// again.
void PumpWithHandlers(platform::MessageSource& source, WindowHandle owner);

int AppMain(InstanceHandle instance, InstanceHandle previous, const char* commandLine, int showCommand);
