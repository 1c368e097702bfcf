#pragma once

#include "platform/Messages.h"

// Message ids the pump lets through while the engine runs.
inline constexpr std::uint32_t MusicEventMessage = platform::msg::App + 1;

// Runs until it has dispatched a quit. Before the engine runs every message is dispatched;
// while it runs only music notifications are; once it has finished, everything queued is
// dispatched and a quit is posted on every pass.
void MessagePump(platform::MessageSource& source);
void MessagePump();
