/*
 * Computes where a model's vertices stand, either as stored or bent by one key frame of an
 * animation. PosedVertices first walks the skeleton from the root, working out a model-space
 * rotation and joint position for each bone it reaches. It then blends every vertex from the bones
 * that hold it. Both functions return points in vertex list order, the order ModelPicture::Draw
 * expects.
 */
#include "tests/tools/ModelPosing.h"

#include <cmath>
#include <deque>
#include <stdexcept>

#include "model/Animation.h"
#include "model/Bone.h"
#include "model/BoneKey.h"
#include "model/Keyframe.h"
#include "model/Model.h"
#include "model/Skeleton.h"
#include "model/Vertex.h"

namespace {

using Quaternion = std::array<float, 4>;
using Matrix3 = std::array<std::array<float, 3>, 3>;

// Quaternions are stored x, y, z, w. The product turns a point by b first and then by a. The
// result is scaled back to unit length, so rounding does not build up along a chain of bones; a
// zero product is left as it is.
Quaternion Multiply(const Quaternion& a, const Quaternion& b)
{
    Quaternion q{a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1],
                 a[3] * b[1] + a[1] * b[3] + a[2] * b[0] - a[0] * b[2],
                 a[3] * b[2] + a[2] * b[3] + a[0] * b[1] - a[1] * b[0],
                 a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2]};
    const float length2 = q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3];
    if (length2 > 0)
        for (float& c : q)
            c /= std::sqrt(length2);
    return q;
}

// Expects a unit quaternion and gives a matrix for column vectors: (0, 0, 0.7071, 0.7071), a
// quarter turn about z, takes (1, 0, 0) to (0, 1, 0).
Matrix3 RotationOf(const Quaternion& q)
{
    const float x = q[0], y = q[1], z = q[2], w = q[3];
    return {{{1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)},
             {2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)},
             {2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)}}};
}

Point3 Apply(const Matrix3& m, const Point3& p)
{
    Point3 out{};
    for (int r = 0; r < 3; ++r)
        out[r] = m[r][0] * p[0] + m[r][1] * p[1] + m[r][2] * p[2];
    return out;
}

}  // namespace

std::vector<Point3> RestVertices(const Model& model)
{
    std::vector<Point3> points;
    for (auto it = model.VerticesBegin(); it != model.VerticesEnd(); ++it)
        points.push_back({(*it)->GetCoord(0), (*it)->GetCoord(1), (*it)->GetCoord(2)});
    return points;
}

// The animation index must be valid, as its result is used before the check below; a missing
// skeleton or key frame throws std::invalid_argument.
std::vector<Point3> PosedVertices(const Model& model, int animation, int keyframe)
{
    const Skeleton* skeleton = model.GetSkeleton();
    const Keyframe* keys = model.GetAnimation(animation)->GetKeyframe(keyframe);
    if (!skeleton || !keys)
        throw std::invalid_argument("no skeleton or no such key frame");
    const int bones = skeleton->GetBoneCount();
    std::vector<Quaternion> world(static_cast<std::size_t>(bones));
    std::vector<Point3> joint(static_cast<std::size_t>(bones));
    // Breadth first, so a parent's rotation and joint are ready before its children read them.
    std::deque<int> queue{skeleton->GetRootIndex()};
    while (!queue.empty()) {
        const int i = queue.front();
        queue.pop_front();
        const Bone* bone = skeleton->GetBone(i);
        const BoneKey* key = keys->GetKey(i);
        const Quaternion q{key->GetRotation(0), key->GetRotation(1), key->GetRotation(2), key->GetRotation(3)};
        const Point3 t{key->GetTranslation(0), key->GetTranslation(1), key->GetTranslation(2)};
        const std::size_t b = static_cast<std::size_t>(i);
        // The root has no parent to build on: its key gives the rotation and position directly.
        if (i == skeleton->GetRootIndex()) {
            world[b] = q;
            joint[b] = t;
        } else {
            const std::size_t p = static_cast<std::size_t>(bone->GetParent());
            const Bone* parent = skeleton->GetBone(bone->GetParent());
            // The parent's rotation acts first and the bone's own key second; swapping the
            // arguments would change the pose.
            world[b] = Multiply(q, world[p]);
            Point3 d{};
            for (int c = 0; c < 3; ++c)
                d[c] = bone->GetPosition(c) - parent->GetPosition(c);
            // The direction to the joint comes from the rest pose, turned by the parent; the key's
            // translation supplies just the length. A rest offset of (0, 10, 0) with translation
            // (3, 0, 4) under an unturned parent puts the joint 5 above it.
            Point3 e = Apply(RotationOf(world[p]), d);
            const float el = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
            const float tl = std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]);
            // A joint resting exactly on its parent has no direction and stays there, avoiding a
            // division by zero.
            for (int c = 0; c < 3; ++c)
                joint[b][c] = joint[p][c] + (el > 0 ? e[c] / el : e[c]) * tl;
        }
        for (int c = 0; c < bone->GetChildCount(); ++c)
            if (bone->GetChild(c) >= 0)
                queue.push_back(bone->GetChild(c));
    }
    std::vector<Point3> points;
    for (auto it = model.VerticesBegin(); it != model.VerticesEnd(); ++it) {
        const Vertex* v = *it;
        Point3 sum{};
        float remaining = 1;
        // A negative index ends the list of bones. A vertex without any bone keeps the zero sum
        // and lands at the origin.
        for (int slot = 0; slot < 4 && v->GetBoneIndex(slot) >= 0; ++slot) {
            // Testing slot 3 first keeps a fifth slot from being asked for.
            const bool last = slot == 3 || v->GetBoneIndex(slot + 1) < 0;
            // The last bone takes whatever weight is left, so the weights add up to 1: stored
            // values 0.5, 0.3 and 0.1 act as 0.5, 0.3 and 0.2.
            const float weight = last ? remaining : v->GetWeight(slot);
            remaining -= weight;
            const std::size_t b = static_cast<std::size_t>(v->GetBoneIndex(slot));
            const Bone* bone = skeleton->GetBone(v->GetBoneIndex(slot));
            // The vertex relative to the bone's rest position, so that the rotation turns it about
            // the joint.
            const Point3 local{v->GetCoord(0) - bone->GetPosition(0), v->GetCoord(1) - bone->GetPosition(1),
                               v->GetCoord(2) - bone->GetPosition(2)};
            const Point3 turned = Apply(RotationOf(world[b]), local);
            for (int c = 0; c < 3; ++c)
                sum[c] += weight * (turned[c] + joint[b][c]);
        }
        points.push_back(sum);
    }
    return points;
}
