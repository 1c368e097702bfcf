#pragma once

#include <cstdint>

// One bone's transform in a keyframe.
class BoneKey {
public:
    static constexpr std::uint32_t RecordLength = 48;

    virtual ~BoneKey() = default;

    std::int32_t GetBone() const { return bone; }
    void SetBone(std::int32_t index) { bone = index; }
    float GetTranslation(int i) const { return translation[i]; }
    void SetTranslation(float x, float y, float z);
    // i: 0 x, 1 y, 2 z, 3 w.
    float GetRotation(int i) const { return rotation[i]; }
    void SetRotation(float x, float y, float z, float w);
    float GetScaleX() const { return scale[0]; }
    float GetScaleY() const { return scale[1]; }
    float GetScaleZ() const { return scale[2]; }
    void SetScaleX(float value) { scale[0] = value; }
    void SetScaleY(float value) { scale[1] = value; }
    void SetScaleZ(float value) { scale[2] = value; }

    // Bone, translation, rotation and scale from a bone key record's payload (RecordLength bytes).
    void CopyFrom(const std::uint8_t* payload);

private:
    std::int32_t bone = -1;
    float translation[3] = {0, 0, 0};
    float rotation[4] = {0, 0, 0, 0};
    float scale[3] = {1, 1, 1};
};
