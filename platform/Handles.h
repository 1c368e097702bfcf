#pragma once

// Opaque handles that the game passes around in place of the native window system's.
struct PlatformWindow;
using WindowHandle = PlatformWindow*;
using InstanceHandle = void*;

// A font made by the text layer; the item or list that made it deletes it.
struct PlatformFont;
using FontHandle = PlatformFont*;
