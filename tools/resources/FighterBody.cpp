/*
 * Turns ring outlines into skinned, textured tubes and turns poses into key frames for the same
 * skeleton. AddBodyPart builds closed shapes whose vertices each follow one bone, and colours each
 * face from the atlas by its rest-pose normal. PoseKeyframe walks the bone hierarchy from the
 * root, drops grounded poses onto y 0 by measuring the model's vertices, then converts the result
 * to parent-relative keys. The body therefore has to be complete before poses are converted. One
 * bone table supplies names, parents and left-right partners to both halves.
 */
#include "tools/resources/FighterBody.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr float Pi = 3.14159265358979f;

// parent is -1 for the root; mirror is the bone on the other side, or the bone itself when it lies
// on the middle line.
struct BoneInfo {
    const char* name;
    int parent;
    int mirror;
};

// Rows must stay in the order of FighterBone, since they are indexed by it, and each parent must
// come before its children because PoseKeyframe reads the parent's result while filling the
// child's.
constexpr BoneInfo Bones[FighterBoneCount] = {
    {"hips", -1, Hips},
    {"chest", Hips, Chest},
    {"head", Chest, Head},
    {"left upper arm", Chest, RightUpperArm},
    {"left forearm", LeftUpperArm, RightForearm},
    {"right upper arm", Chest, LeftUpperArm},
    {"right forearm", RightUpperArm, LeftForearm},
    {"left thigh", Hips, RightThigh},
    {"left shin", LeftThigh, RightShin},
    {"right thigh", Hips, LeftThigh},
    {"right shin", RightThigh, LeftShin},
};

Vec3 Position(const ModelData& model, std::int32_t vertex)
{
    const float* p = model.vertices[static_cast<std::size_t>(vertex)].position;
    return {p[0], p[1], p[2]};
}

Vec3 FaceNormal(const ModelData& model, std::int32_t a, std::int32_t b, std::int32_t c)
{
    const Vec3 pa = Position(model, a);
    return Normalized(Cross(Position(model, b) - pa, Position(model, c) - pa));
}

void AddTexturedFace(ModelData& model, const FighterAtlas& atlas, const BodyPart& part, std::int32_t a,
                     std::int32_t b, std::int32_t c)
{
    const std::int32_t face = model.AddFace(a, b, c, 0);
    FaceData& data = model.faces[static_cast<std::size_t>(face)];
    const Vec3 normal = FaceNormal(model, a, b, c);
    data.normal[0] = normal.x;
    data.normal[1] = normal.y;
    data.normal[2] = normal.z;
    const std::int32_t corners[3] = {a, b, c};
    // The picture goes on faces within about 72 degrees of +z; the part's other faces take the
    // flat shade of its material.
    const bool showsPicture = part.picture && normal.z > 0.3f;
    for (int i = 0; i < 3; ++i) {
        if (showsPicture) {
            const Vec3 p = Position(model, corners[i]);
            const float* box = part.pictureBox;
            const float px = (p.x - box[0]) / (box[1] - box[0]) * FighterAtlas::PictureSize;
            // y is flipped because picture rows count downwards. With the box (-7.8, 7.8, 103.5,
            // 121.5), the point x 0, y 112.5 lands on texel (16, 16).
            const float py = (box[3] - p.y) / (box[3] - box[2]) * FighterAtlas::PictureSize;
            data.texCoords[i] = FighterAtlas::PicturePoint(px, py);
        } else {
            data.texCoords[i] = atlas.Shade(part.material, normal);
        }
    }
}

// Binds with full weight to one bone, which is why PoseKeyframe can place a vertex from its first
// bone alone.
std::int32_t AddBoundVertex(ModelData& model, int bone, Vec3 p, Vec3 normal)
{
    const std::int32_t vertex = model.AddVertex(p.x, p.y, p.z);
    VertexData& data = model.vertices[static_cast<std::size_t>(vertex)];
    data.normal[0] = normal.x;
    data.normal[1] = normal.y;
    data.normal[2] = normal.z;
    model.BindVertex(vertex, bone, 1.0f);
    return vertex;
}

}  // namespace

// The index is not checked: it must be from 0 up to, but not including, FighterBoneCount.
const char* FighterBoneName(int bone) { return Bones[bone].name; }

int FighterBoneParent(int bone) { return Bones[bone].parent; }

void AddFighterBones(ModelData& model, const FighterFrame& frame)
{
    for (int bone = 0; bone < FighterBoneCount; ++bone) {
        const Vec3 p = frame.rest[static_cast<std::size_t>(bone)];
        model.AddBone(Bones[bone].name, Bones[bone].parent, p.x, p.y, p.z);
    }
}

// Needs at least one ring, as the caps are built on the first and last; a single ring gives just
// the two caps.
void AddBodyPart(ModelData& model, const FighterAtlas& atlas, const BodyPart& part)
{
    const int n = part.sides;
    std::vector<std::vector<std::int32_t>> rings;
    for (const Ring& ring : part.rings) {
        std::vector<std::int32_t> ids;
        for (int k = 0; k < n; ++k) {
            // The half-step offset puts a flat side, not an edge, towards +z: with 8 sides the
            // first corner is at 22.5 degrees and the last at -22.5. It also makes the outline
            // symmetric in x, which MirroredPart relies on.
            const float angle = Pi / static_cast<float>(n) + 2.0f * Pi * static_cast<float>(k) / static_cast<float>(n);
            const Vec3 p{ring.cx + ring.rx * std::sin(angle), ring.y, ring.cz + ring.rz * std::cos(angle)};
            ids.push_back(AddBoundVertex(model, part.bone, p, {std::sin(angle), 0, std::cos(angle)}));
        }
        rings.push_back(std::move(ids));
    }
    const Ring& first = part.rings.front();
    const Ring& last = part.rings.back();
    const std::int32_t bottom =
        AddBoundVertex(model, part.bone, {first.cx, first.y + part.bottomApex, first.cz}, {0, -1, 0});
    const std::int32_t top = AddBoundVertex(model, part.bone, {last.cx, last.y + part.topApex, last.cz}, {0, 1, 0});
    for (std::size_t r = 0; r + 1 < rings.size(); ++r)
        for (int k = 0; k < n; ++k) {
            // The modulo joins the last corner back to the first, closing the tube.
            const std::size_t k0 = static_cast<std::size_t>(k), k1 = static_cast<std::size_t>((k + 1) % n);
            // Corners run counter-clockwise seen from outside, so FaceNormal points outwards;
            // swapping two would turn the normal, and with it the shade, inwards.
            AddTexturedFace(model, atlas, part, rings[r][k0], rings[r][k1], rings[r + 1][k1]);
            AddTexturedFace(model, atlas, part, rings[r][k0], rings[r + 1][k1], rings[r + 1][k0]);
        }
    for (int k = 0; k < n; ++k) {
        const std::size_t k0 = static_cast<std::size_t>(k), k1 = static_cast<std::size_t>((k + 1) % n);
        // The bottom cap takes its ring corners in the reverse order of the top one, so that its
        // normals point down.
        AddTexturedFace(model, atlas, part, rings.front()[k1], rings.front()[k0], bottom);
        AddTexturedFace(model, atlas, part, rings.back()[k0], rings.back()[k1], top);
    }
}

// Moves the ring centres and leaves the radii alone, so AddBodyPart still builds the mirrored part
// with outward-facing triangles.
BodyPart MirroredPart(BodyPart part, int bone)
{
    part.bone = bone;
    for (Ring& ring : part.rings)
        ring.cx = -ring.cx;
    // Swapping before negating keeps the lower x first: a box from 2 to 5 becomes -5 to -2, and
    // the picture is not flipped.
    std::swap(part.pictureBox[0], part.pictureBox[1]);
    part.pictureBox[0] = -part.pictureBox[0];
    part.pictureBox[1] = -part.pictureBox[1];
    return part;
}

FighterPose Mirrored(const FighterPose& pose)
{
    FighterPose mirrored = pose;
    mirrored.lift.x = -pose.lift.x;
    // A reflection in x keeps turns about x and reverses those about y and z.
    mirrored.turn = {pose.turn.x, -pose.turn.y, -pose.turn.z};
    for (int bone = 0; bone < FighterBoneCount; ++bone) {
        const Vec3 t = pose.bones[static_cast<std::size_t>(bone)];
        mirrored.bones[static_cast<std::size_t>(Bones[bone].mirror)] = {t.x, -t.y, -t.z};
    }
    return mirrored;
}

// First finds each bone's turn and joint position in model space, then grounds the pose, then
// expresses the bones relative to their parents.
KeyframeData PoseKeyframe(const ModelData& model, const FighterFrame& frame, const FighterPose& pose)
{
    std::array<Quat, FighterBoneCount> world;
    std::array<Vec3, FighterBoneCount> joint;
    for (int bone = 0; bone < FighterBoneCount; ++bone) {
        const std::size_t b = static_cast<std::size_t>(bone);
        // The root takes its turn from pose.turn, so whatever is set for Hips in pose.bones has no
        // effect.
        const Vec3 t = bone == Hips ? pose.turn : pose.bones[b];
        const Quat local = Euler(t.x, t.y, t.z);
        const int parent = Bones[bone].parent;
        if (parent < 0) {
            world[b] = local;
            joint[b] = frame.rest[b] + pose.lift;
        } else {
            const std::size_t p = static_cast<std::size_t>(parent);
            world[b] = world[p] * local;
            // The rest offset from the parent's joint is carried round by the parent's turn, so
            // bone lengths stay as they are at rest.
            joint[b] = joint[p] + Rotate(world[p], frame.rest[b] - frame.rest[p]);
        }
    }
    // Grounding cancels any vertical lift, since lowest already includes it; lift.y therefore
    // matters just for poses that are not grounded.
    if (pose.grounded) {
        float lowest = std::numeric_limits<float>::max();
        for (std::size_t v = 0; v < model.vertices.size(); ++v) {
            const std::size_t b = static_cast<std::size_t>(model.vertices[v].bones[0]);
            const Vec3 p = Position(model, static_cast<std::int32_t>(v));
            lowest = std::min(lowest, (Rotate(world[b], p - frame.rest[b]) + joint[b]).y);
        }
        // Every joint is shifted, but the shift reaches the key frame through the root's
        // translation alone, because the other keys use rest offsets.
        for (Vec3& p : joint)
            p.y -= lowest;
    }
    KeyframeData keyframe;
    for (int bone = 0; bone < FighterBoneCount; ++bone) {
        const std::size_t b = static_cast<std::size_t>(bone);
        const int parent = Bones[bone].parent;
        BoneKeyData key;
        Quat rotation = world[b];
        Vec3 translation = joint[b];
        if (parent >= 0) {
            const std::size_t p = static_cast<std::size_t>(parent);
            // This is the bone's turn in model axes, applied after the parent's: key rotation
            // times the parent's world turn gives back world[b]. It is not the same as the local
            // turn when the parent itself is turned.
            rotation = world[b] * Conjugate(world[p]);
            translation = frame.rest[b] - frame.rest[p];
        }
        key.rotation[0] = rotation.x;
        key.rotation[1] = rotation.y;
        key.rotation[2] = rotation.z;
        key.rotation[3] = rotation.w;
        key.translation[0] = translation.x;
        key.translation[1] = translation.y;
        key.translation[2] = translation.z;
        keyframe.keys.push_back(key);
    }
    return keyframe;
}
