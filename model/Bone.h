#pragma once

#include <cstdint>

#include "model/ElementArray.h"
#include "model/OwnedString.h"

class Vertex;

// One bone of a skeleton: its rest position, parent, children and the vertices it moves.
class Bone {
public:
    static constexpr std::uint32_t RecordLength = 24;

    const char* GetName() const { return name.Get(); }
    void SetName(const char* text) { name.Set(text); }
    std::int32_t GetIndex() const { return index; }
    void SetIndex(std::int32_t i) { index = i; }
    std::int32_t GetParent() const { return parent; }
    void SetParent(std::int32_t bone) { parent = bone; }
    float GetPosition(int i) const { return position[i]; }
    void SetPosition(float x, float y, float z);

    void AllocChildren(std::int32_t n) { children.Alloc(n); }
    // Into the first slot holding -1; nothing when every slot is taken.
    void AddChild(std::int32_t bone) { children.PutInFirstEmpty(bone); }
    std::int32_t GetChildCount() const { return children.Count(); }
    std::int32_t GetChild(std::int32_t i) const { return children.Get(i); }

    void AllocVertices(std::int32_t n) { boneVertices.Alloc(n); }
    // Into the first null slot; nothing when every slot is taken.
    void AddVertex(Vertex* vertex) { boneVertices.PutInFirstEmpty(vertex); }
    std::int32_t GetBoneVertexCount() const { return boneVertices.Count(); }
    Vertex* GetBoneVertex(std::int32_t i) const { return boneVertices.Get(i); }

    // Index, parent and position from a bone record's payload (RecordLength bytes).
    void CopyFrom(const std::uint8_t* payload);

private:
    OwnedString name;
    std::int32_t index = 0;
    std::int32_t parent = 0;
    float position[3] = {0, 0, 0};
    ElementArray<std::int32_t> children{-1};
    ElementArray<Vertex*> boneVertices{nullptr};
};
