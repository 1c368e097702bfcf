#pragma once

class StreamedClip {
public:
    virtual ~StreamedClip() = default;
};
