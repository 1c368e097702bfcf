/*
 * Keeps a face's corners in a fixed number of places, filled from the front.
 */
#include "physics/ColliderFace.h"

#include <algorithm>

ColliderFace::ColliderFace(std::int32_t count) : vertexIndex(static_cast<std::size_t>(std::max(count, 0)), -1) {}

void ColliderFace::AddIndex(std::int32_t slot)
{
    // -1 marks a free corner, so adding -1 changes nothing and the next call fills the same place.
    auto free = std::find(vertexIndex.begin(), vertexIndex.end(), -1);
    if (free != vertexIndex.end())
        *free = slot;
}

void ColliderFace::SetNormal(float x, float y, float z)
{
    normal[0] = x;
    normal[1] = y;
    normal[2] = z;
}

std::int32_t ColliderFace::GetVertexIndex(std::int32_t i) const
{
    if (i < 0 || i >= GetCount())
        return -1;
    return vertexIndex[static_cast<std::size_t>(i)];
}
