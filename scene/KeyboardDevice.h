#pragma once

#include <array>
#include <memory>

#include "app/facade/EngineInterface.h"
#include "platform/Keyboard.h"
#include "scene/InputDevice.h"

// The game's keyboard: the state of all 256 keys, read once per poll.
class KeyboardDevice final : public InputDevice, public EngineInterface {
public:
    explicit KeyboardDevice(WindowHandle window);
    // A keyboard over a given source (null: a device that could not be made).
    explicit KeyboardDevice(std::unique_ptr<platform::KeyboardSource> source);
    ~KeyboardDevice() override;

    void Poll() override;
    void GetKeys(const std::int32_t* codes, std::int32_t count, std::uint8_t* out) override;

private:
    std::unique_ptr<platform::KeyboardSource> device;
    std::array<std::uint8_t, platform::KeyCount> state{};
};
