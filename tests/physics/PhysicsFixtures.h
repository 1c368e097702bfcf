#pragma once

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <vector>

#include "physics/LadderCollider.h"
#include "physics/MeshCollider.h"
#include "scene/Entity.h"

using Vec3 = std::array<float, 3>;

// An entity that records what the collision tests tell it.
class ProbeEntity : public Entity {
public:
    // Stands at `at`, having come from `from` (the body's previous position; it must differ,
    // since the body ignores an unchanged position).
    void Place(const Vec3& from, const Vec3& at)
    {
        SetPosition(from[0], from[1], from[2]);
        SetPosition(at[0], at[1], at[2]);
    }
    void MarkDead() { dead = 1; }

    Vec3 Position() { return {GetPosition(0), GetPosition(1), GetPosition(2)}; }
    Vec3 Previous() { return {GetPreviousPosition(0), GetPreviousPosition(1), GetPreviousPosition(2)}; }

    void Fall(float drop) override { drops.push_back(drop); }
    void Land() override { ++lands; }
    void BeginClimb(const float* normal) override { climbs.push_back({normal[0], normal[1], normal[2]}); }
    void ReachClimbTop(const float* normal) override { tops.push_back({normal[0], normal[1], normal[2]}); }
    void ReachClimbBottom() override { ++bottoms; }

    std::vector<float> drops;
    int lands = 0;
    std::vector<Vec3> climbs;
    std::vector<Vec3> tops;
    int bottoms = 0;
};

// Adds one face given by its corners.
inline void AddFace(MeshCollider& mesh, std::initializer_list<Vec3> corners, FaceResponse response)
{
    std::vector<const float*> points;
    for (const Vec3& corner : corners)
        points.push_back(corner.data());
    mesh.AddFace(points.data(), static_cast<std::int32_t>(points.size()), response);
}

// Square faces of side 2h about a centre, wound so that the normal points along the axis
// given: +y and -y lie flat, +z and -z stand upright (a wall seen from that side).
inline void AddFloor(MeshCollider& mesh, float x, float y, float z, float h, FaceResponse response)
{
    AddFace(mesh, {{x - h, y, z - h}, {x - h, y, z + h}, {x + h, y, z + h}, {x + h, y, z - h}}, response);
}
inline void AddUnderside(MeshCollider& mesh, float x, float y, float z, float h, FaceResponse response)
{
    AddFace(mesh, {{x - h, y, z - h}, {x + h, y, z - h}, {x + h, y, z + h}, {x - h, y, z + h}}, response);
}
// A wall in the plane z = z0 facing +z, from y0 to y0 + height and x0 - h to x0 + h.
inline void AddWallFacingPlusZ(MeshCollider& mesh, float x0, float y0, float z0, float h, float height,
                               FaceResponse response)
{
    AddFace(mesh, {{x0 - h, y0, z0}, {x0 + h, y0, z0}, {x0 + h, y0 + height, z0}, {x0 - h, y0 + height, z0}},
            response);
}

// Component by component within a float tolerance.
inline void ExpectNear(const Vec3& got, const Vec3& expected, float tolerance = 1e-4f)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(got[i], expected[i], tolerance) << "component " << i;
}

// A ladder 200 high standing in the plane z = 0 and facing +z, its top edge shifted 10 along x
// (top midpoint (10, 200, 0), bottom midpoint (0, 0, 0)); the top face reaches back to
// z = -40, the bottom face forward to z = 40.
inline void BuildLadder(LadderCollider& ladder)
{
    AddFace(ladder, {{-20, 0, 0}, {20, 0, 0}, {30, 200, 0}, {-10, 200, 0}}, Responses::ClimbFace);
    AddFace(ladder, {{-10, 200, 0}, {30, 200, 0}, {30, 200, -40}, {-10, 200, -40}}, Responses::LadderTop);
    AddFace(ladder, {{-20, 0, 40}, {20, 0, 40}, {20, 0, 0}, {-20, 0, 0}}, Responses::LadderBottom);
}
