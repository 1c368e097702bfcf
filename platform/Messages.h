#pragma once

#include <cstdint>

#include "platform/Handles.h"

namespace platform {

// One queued message for a window (or for the thread when window is null).
struct Message {
    WindowHandle window = nullptr;
    std::uint32_t id = 0;
    std::uintptr_t wparam = 0;
    std::intptr_t lparam = 0;
};

// Message ids, numbered as the game expects them.
namespace msg {
inline constexpr std::uint32_t Create = 0x0001;
inline constexpr std::uint32_t Destroy = 0x0002;
inline constexpr std::uint32_t Close = 0x0010;
inline constexpr std::uint32_t Quit = 0x0012;
inline constexpr std::uint32_t NcCreate = 0x0081;
inline constexpr std::uint32_t KeyDown = 0x0100;
inline constexpr std::uint32_t KeyUp = 0x0101;
inline constexpr std::uint32_t App = 0x8000;
}  // namespace msg

using WindowProcedure = std::intptr_t (*)(WindowHandle window, std::uint32_t id, std::uintptr_t wparam,
                                          std::intptr_t lparam);

// The answer of a window procedure for messages it leaves alone.
std::intptr_t DefaultProcedure(WindowHandle window, std::uint32_t id, std::uintptr_t wparam, std::intptr_t lparam);

// The source the message pump reads: the main thread's queue, or a scripted one in tests.
class MessageSource {
public:
    // Removes the next message into out; false when nothing was waiting (out is untouched).
    virtual bool Peek(Message& out) = 0;
    virtual void PostQuit(int exitCode) = 0;
    virtual void Translate(const Message& message) = 0;
    virtual std::intptr_t Dispatch(const Message& message) = 0;
    virtual ~MessageSource() = default;
};

}  // namespace platform
