#pragma once

#include <cstdint>

// A point of a model or of a scene object's mesh, with up to four weighted bones.
class Vertex {
public:
    // Bytes a vertex record's payload must hold.
    static constexpr std::uint32_t RecordLength = 60;

    float GetCoord(int i) const;
    void SetPosition(float x, float y, float z, float w);
    float GetNormal(int i) const { return normal[i]; }
    void SetNormal(float x, float y, float z);
    std::int32_t GetBoneIndex(int i) const { return boneIndex[i]; }
    void SetBoneIndex(int i, std::int32_t bone) { boneIndex[i] = bone; }
    float GetWeight(int i) const { return weight[i]; }
    void SetWeight(int i, float value) { weight[i] = value; }
    std::int32_t GetIndex() const { return index; }
    void SetIndex(std::int32_t i) { index = i; }

    // The shadow pass's cache of the vertex's extruded point.
    double GetExtruded(int i) const { return extruded[i]; }
    void SetExtruded(double x, double y, double z);
    std::uint8_t GetExtrudedValid() const { return extrudedValid; }
    void SetExtrudedValid(std::uint8_t valid) { extrudedValid = valid; }

    // Position, normal, bone slots and weights; not the shadow cache or the index.
    void CopyFrom(const Vertex& source);
    // The same fields from a vertex record's payload (RecordLength bytes).
    void CopyFrom(const std::uint8_t* payload);

private:
    float x = 0, y = 0, z = 0, w = 1;
    float normal[3] = {0, 0, 0};
    std::int32_t boneIndex[4] = {-1, -1, -1, -1};
    float weight[4] = {0, 0, 0, 0};
    double extruded[3] = {0, 0, 0};
    std::uint8_t extrudedValid = 0;
    std::int32_t index = -1;
};
