#pragma once

// What a body tells the collider that follows it: every new position and every new set of
// axes. The collision code's collider base implements it (in this slot order); the body
// neither owns nor destroys its volume, so there is no virtual destructor here.
class BodyVolume {
public:
    virtual void SetPosition(float x, float y, float z) = 0;
    virtual void SetOrientation(const float* forward, const float* side, const float* up) = 0;

protected:
    ~BodyVolume() = default;
};
