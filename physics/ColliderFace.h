#pragma once

#include <cstdint>
#include <vector>

// One polygon of a mesh collider: the vertex slot of each corner (-1 where none was given)
// and the face's unit normal.
class ColliderFace {
public:
    explicit ColliderFace(std::int32_t count);

    // Stores the slot in the first corner that has none; nothing when every corner has one.
    void AddIndex(std::int32_t slot);
    void SetNormal(float x, float y, float z);
    // The slot of corner i; -1 outside 0 .. count - 1.
    std::int32_t GetVertexIndex(std::int32_t i) const;
    std::int32_t GetCount() const { return static_cast<std::int32_t>(vertexIndex.size()); }
    float GetNormal(std::int32_t i) const { return normal[i]; }

private:
    std::vector<std::int32_t> vertexIndex;
    float normal[3] = {0.0f, 0.0f, 0.0f};
};
