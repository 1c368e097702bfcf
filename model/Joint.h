#pragma once

#include "model/BoneKey.h"

// One bone of a scene object's live pose, written by the animator.
class Joint : public BoneKey {
public:
    Joint();
    ~Joint() override = default;

    // Sixteen floats, column-major.
    float* GetJointMatrix() { return jointMatrix; }
    const float* GetJointMatrix() const { return jointMatrix; }
    float GetWorldPosition(int i) const { return worldPosition[i]; }
    void SetWorldPosition(float x, float y, float z);
    float GetWorldRotation(int i) const { return worldRotation[i]; }
    void SetWorldRotation(float x, float y, float z, float w);

private:
    float jointMatrix[16];
    float worldPosition[4] = {0, 0, 0, 1};
    float worldRotation[4] = {0, 0, 0, 0};
};
