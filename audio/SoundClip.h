#pragma once

class SoundClip {
public:
    virtual ~SoundClip() = default;
};
