#pragma once

#include <cstdint>

// What the controllers read their keys from.
class InputDevice {
public:
    virtual void Poll() {}
    // For each of count key codes writes 1 to out when the key is down, 0 when it is not.
    virtual void GetKeys(const std::int32_t* codes, std::int32_t count, std::uint8_t* out)
    {
        (void)codes;
        (void)count;
        (void)out;
    }
    virtual ~InputDevice() = default;
};
