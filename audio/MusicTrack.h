#pragma once

class MusicTrack {
public:
    virtual ~MusicTrack() = default;
};
