#pragma once

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
};
