#pragma once

#include <atomic>
#include <cstdint>

// Written once each by the engine thread (first and last act), polled by the message pump.
extern std::atomic<std::uint8_t> engineRunning;
extern std::atomic<std::uint8_t> engineFinished;
