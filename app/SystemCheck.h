#pragma once

#include "platform/Dialogs.h"

// Prints the check of the two requirements and asks whether to go on when one fails;
// true when both are met or the user answered Yes.
bool CheckSystemWith(int maxTextureSize, int depthBits, WindowHandle owner, platform::Dialogs& dialogs);
// The same against the OpenGL context current on this thread.
bool CheckSystem(WindowHandle owner);
