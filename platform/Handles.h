#pragma once

// Opaque handles that the game passes around in place of the native window system's.
struct PlatformWindow;
using WindowHandle = PlatformWindow*;
using InstanceHandle = void*;
