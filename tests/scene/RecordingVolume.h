/*
 * Keeps each position and each set of axes it is given, in call order. The axes are copied out of
 * the caller's pointers, so later changes to those arrays do not alter the record.
 */
#pragma once

#include <array>
#include <vector>

#include "scene/BodyVolume.h"

// A collider stand-in that records what its body tells it.
class RecordingVolume : public BodyVolume {
public:
    using Vec = std::array<float, 3>;

    void SetPosition(float x, float y, float z) override { positions.push_back({x, y, z}); }
    void SetOrientation(const float* forward, const float* side, const float* up) override
    {
        orientations.push_back({Vec{forward[0], forward[1], forward[2]}, Vec{side[0], side[1], side[2]},
                                Vec{up[0], up[1], up[2]}});
    }

    std::vector<Vec> positions;
    std::vector<std::array<Vec, 3>> orientations;
};
