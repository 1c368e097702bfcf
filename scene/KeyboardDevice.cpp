#include "scene/KeyboardDevice.h"

KeyboardDevice::KeyboardDevice(WindowHandle window) : KeyboardDevice(platform::OpenKeyboard(window)) {}

KeyboardDevice::KeyboardDevice(std::unique_ptr<platform::KeyboardSource> source) : device(std::move(source))
{
    if (device)
        device->Acquire();
}

KeyboardDevice::~KeyboardDevice() = default;

void KeyboardDevice::Poll()
{
    if (!device) {
        state.fill(0);
        return;
    }
    if (device->Read(state.data()) == platform::ReadResult::Ok)
        return;
    // One attempt to take the device back per poll; while it stays lost every key reads
    // released, so the engine thread never waits on the window system.
    device->Acquire();
    state.fill(0);
    std::array<std::uint8_t, platform::KeyCount> retry{};
    if (device->Read(retry.data()) == platform::ReadResult::Ok)
        state = retry;
}

void KeyboardDevice::GetKeys(const std::int32_t* codes, std::int32_t count, std::uint8_t* out)
{
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t code = codes[i];
        out[i] = (code >= 0 && code < platform::KeyCount && (state[static_cast<std::size_t>(code)] & 0x80)) ? 1 : 0;
    }
}
