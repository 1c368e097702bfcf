#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "model/Animation.h"
#include "model/Bone.h"
#include "model/BoneKey.h"
#include "model/Joint.h"
#include "model/Keyframe.h"
#include "model/Model.h"
#include "model/Skeleton.h"
#include "model/Vertex.h"
#include "render/Quaternion.h"
#include "render/SkeletalAnimator.h"
#include "scene/ActionStep.h"
#include "scene/SceneObject.h"

namespace {

using Vec3 = std::array<float, 3>;

const float Half = std::sqrt(0.5f);
constexpr Quaternion Identity{0, 0, 0, 1};

struct KeyPose {
    Quaternion root = Identity;
    Quaternion child = Identity;
    Vec3 rootTranslation{0, 0, 0};
    Vec3 scale{1, 1, 1};  // of both bones
};

struct SkinnedPoint {
    Vec3 position;
    std::array<int, 4> bones{-1, -1, -1, -1};
    std::array<float, 4> weights{0, 0, 0, 0};
};

// A root bone at the origin with one child 10 up, two key frames, and an object placed at
// (100, 50, 0) with height 20 (feet at y 40) and the default axes.
class TwoBoneRig {
public:
    TwoBoneRig(const KeyPose& first, const KeyPose& second, std::vector<SkinnedPoint> points)
    {
        bones[0].SetIndex(0);
        bones[0].SetParent(-1);
        bones[0].AllocChildren(1);
        bones[0].AddChild(1);
        bones[1].SetIndex(1);
        bones[1].SetParent(0);
        bones[1].SetPosition(0, 10, 0);
        skeleton.AllocBones(2);
        skeleton.SetBone(0, &bones[0]);
        skeleton.SetBone(1, &bones[1]);
        skeleton.SetRootIndex(0);
        model.SetSkeleton(&skeleton);

        animation.AllocKeyframes(2);
        Fill(0, first);
        Fill(1, second);
        model.AllocAnimations(1);
        model.AddAnimation(&animation);

        pose.AllocKeys(2);
        for (int b = 0; b < 2; ++b) {
            joints[b].SetBone(b);
            pose.SetKey(b, &joints[b]);
        }

        modelVertices.resize(points.size());
        ownVertices.resize(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            Vertex& v = modelVertices[i];
            v.SetPosition(points[i].position[0], points[i].position[1], points[i].position[2], 1);
            for (int s = 0; s < 4; ++s) {
                v.SetBoneIndex(s, points[i].bones[s]);
                v.SetWeight(s, points[i].weights[s]);
            }
            v.SetIndex(static_cast<int>(i));
            model.AddVertex(&v);
        }
        object = std::make_unique<SceneObject>(&model, Kind::Player);
        object->AllocVertices(static_cast<int>(points.size()));
        for (std::size_t i = 0; i < points.size(); ++i)
            object->SetVertex(static_cast<int>(i), &ownVertices[i]);
        object->SetPose(&pose);
        const float at[3] = {100, 50, 0};
        object->GetBody().SetSizeAndPosition(at, 30, 20);
    }

    // Steps naming key frames kp and kc, and the reach phase at t of a 100 ms reach.
    void Animate(int kp, int kc, float t)
    {
        previous = std::make_unique<ActionStep>(0, kp, 100, 0);
        current = std::make_unique<ActionStep>(0, kc, 100, 0);
        object->GetBody().SetPreviousStep(previous.get());
        object->GetBody().SetCurrentStep(current.get());
        object->GetBody().GetReachTimer()->Start(100);
        object->GetBody().GetReachTimer()->SetElapsed(t * 100);
        animator.Animate(object.get());
    }

    Vec3 Placed(int i) const
    {
        return {ownVertices[i].GetCoord(0), ownVertices[i].GetCoord(1), ownVertices[i].GetCoord(2)};
    }

    Model model;
    Skeleton skeleton;
    Bone bones[2];
    Animation animation;
    Keyframe keyframes[2];
    BoneKey keys[2][2];
    Keyframe pose;
    Joint joints[2];
    std::vector<Vertex> modelVertices;
    std::vector<Vertex> ownVertices;
    std::unique_ptr<SceneObject> object;
    std::unique_ptr<ActionStep> previous;
    std::unique_ptr<ActionStep> current;
    SkeletalAnimator animator;

private:
    void Fill(int k, const KeyPose& p)
    {
        keyframes[k].AllocKeys(2);
        const Quaternion rotations[2] = {p.root, p.child};
        for (int b = 0; b < 2; ++b) {
            BoneKey& key = keys[k][b];
            key.SetBone(b);
            key.SetRotation(rotations[b].x, rotations[b].y, rotations[b].z, rotations[b].w);
            key.SetScaleX(p.scale[0]);
            key.SetScaleY(p.scale[1]);
            key.SetScaleZ(p.scale[2]);
            keyframes[k].SetKey(b, &key);
        }
        keys[k][0].SetTranslation(p.rootTranslation[0], p.rootTranslation[1], p.rootTranslation[2]);
        keys[k][1].SetTranslation(0, 10, 0);
        animation.SetKeyframe(k, &keyframes[k]);
    }
};

void ExpectNear(const Vec3& actual, const Vec3& expected, const char* what)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-3f) << what << " axis " << i;
}

const Quaternion TurnZ90{0, 0, Half, Half};
const Quaternion TurnZ90Negated{0, 0, -Half, -Half};

// One point on the root bone at (0, 5, 0) and one on the child at (0, 12, 0).
std::vector<SkinnedPoint> OnePointPerBone()
{
    return {{{0, 5, 0}, {0, -1, -1, -1}, {1, 0, 0, 0}}, {{0, 12, 0}, {1, -1, -1, -1}, {1, 0, 0, 0}}};
}

struct BlendCase {
    const char* name;
    KeyPose second;
    int kp, kc;
    float t;
    Vec3 rootPoint, childPoint;
};

TEST(SkeletalAnimator, BlendsFromThePreviousKeyPoseToTheCurrentOne)
{
    const float c45 = std::cos(0.25f * 3.14159265f);
    const KeyPose turned{TurnZ90, Identity, {5, 0, 0}};
    const KeyPose turnedNegated{TurnZ90Negated, Identity, {5, 0, 0}};
    // Turned 90 degrees about z at (5, 0, 0): (0, 5, 0) lands on the root's position, the child
    // bone swings to (-5, 0, 0). Halfway: 45 degrees at (2.5, 0, 0).
    const Vec3 halfRoot{-5 * c45 + 2.5f + 100, 5 * c45 + 40, 0};
    const BlendCase cases[] = {
        {"t = 0 is the previous pose", turned, 0, 1, 0.0f, {100, 45, 0}, {100, 52, 0}},
        {"t = 1 is the current pose", turned, 0, 1, 1.0f, {100, 40, 0}, {93, 40, 0}},
        {"past the reach time holds the current pose", turned, 0, 1, 3.0f, {100, 40, 0}, {93, 40, 0}},
        {"halfway turns half", turned, 0, 1, 0.5f, halfRoot, {0, 0, 0}},
        {"an opposite-sign key takes the shorter arc", turnedNegated, 0, 1, 0.5f, halfRoot, {0, 0, 0}},
        {"the same key frame twice ignores t", turned, 1, 1, 0.3f, {100, 40, 0}, {93, 40, 0}},
        {"a missing current key frame leaves the previous one", turned, 0, 7, 0.8f, {100, 45, 0}, {100, 52, 0}},
        {"a missing previous key frame leaves the current one", turned, 9, 1, 0.2f, {100, 40, 0}, {93, 40, 0}},
    };
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.name);
        TwoBoneRig rig({}, c.second, OnePointPerBone());
        rig.Animate(c.kp, c.kc, c.t);
        ExpectNear(rig.Placed(0), c.rootPoint, "root point");
        if (c.childPoint[0] != 0)
            ExpectNear(rig.Placed(1), c.childPoint, "child point");
    }
}

TEST(SkeletalAnimator, ScalesOnlyWhenTheKeysDifferBeyondTheThreshold)
{
    const struct {
        const char* name;
        Vec3 first, second;
        float t;
        Vec3 expected;
    } cases[] = {
        {"equal scales of 2 give no scale at all", {2, 2, 2}, {2, 2, 2}, 1.0f, {100, 45, 0}},
        {"a difference of 1e-7 is no difference", {1, 1, 1}, {1, 1 + 1e-7f, 1}, 1.0f, {100, 45, 0}},
        {"y scaled to 3 at t = 1", {1, 1, 1}, {1, 3, 1}, 1.0f, {100, 55, 0}},
        {"halfway to 3 is 2", {1, 1, 1}, {1, 3, 1}, 0.5f, {100, 50, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TwoBoneRig rig({Identity, Identity, {0, 0, 0}, c.first}, {Identity, Identity, {0, 0, 0}, c.second},
                       OnePointPerBone());
        rig.Animate(0, 1, c.t);
        ExpectNear(rig.Placed(0), c.expected, "root point");
    }
}

TEST(SkeletalAnimator, TheLastBoneSlotTakesTheRemainingWeight)
{
    // The child turns 90 degrees about z at its own joint: (0, 15, 0) goes to (-5, 10, 0) on
    // the child and stays on the root.
    const KeyPose bent{Identity, TurnZ90, {0, 0, 0}};
    const struct {
        const char* name;
        SkinnedPoint point;
        Vec3 expected;  // before the placement
    } cases[] = {
        {"one bone with weight 0.4 still counts whole", {{0, 15, 0}, {1, -1, -1, -1}, {0.4f, 0, 0, 0}}, {-5, 10, 0}},
        {"0.3 on the root leaves 0.7 to the child", {{0, 15, 0}, {0, 1, -1, -1}, {0.3f, 0.3f, 0, 0}},
         {-3.5f, 11.5f, 0}},
        {"four slots: the fourth takes what is left", {{0, 15, 0}, {0, 0, 0, 1}, {0.1f, 0.1f, 0.1f, 0.9f}},
         {-3.5f, 11.5f, 0}},
        {"no bone keeps the model position", {{3, 15, 1}, {-1, 1, -1, -1}, {1, 1, 0, 0}}, {3, 15, 1}},
        {"a bone outside the pose adds nothing", {{0, 15, 0}, {0, 5, -1, -1}, {0.5f, 0.5f, 0, 0}}, {0, 7.5f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TwoBoneRig rig({}, bent, {c.point});
        rig.Animate(0, 1, 1.0f);
        ExpectNear(rig.Placed(0), {c.expected[0] + 100, c.expected[1] + 40, c.expected[2]}, "point");
    }
}

TEST(SkeletalAnimator, PlacesByTheBodysAxesWithTheModelOriginAtTheFeet)
{
    TwoBoneRig rig({}, {}, OnePointPerBone());
    // Facing -x, left along +z.
    const float forward[3] = {-1, 0, 0}, left[3] = {0, 0, 1}, up[3] = {0, 1, 0};
    rig.object->GetBody().SetAxes(forward, left, up);
    rig.modelVertices[0].SetPosition(2, 5, 3, 1);
    rig.Animate(0, 0, 0.0f);
    // left * 2 + up * 5 + forward * 3 + (100, 40, 0)
    ExpectNear(rig.Placed(0), {97, 45, 2}, "point");
}

TEST(SkeletalAnimator, ObjectsWithoutStepsOrAnimationsAreLeftUntouched)
{
    TwoBoneRig rig({}, {TurnZ90, Identity, {5, 0, 0}}, OnePointPerBone());
    rig.ownVertices[0].SetPosition(7, 7, 7, 1);
    rig.joints[0].SetWorldPosition(-1, -1, -1);

    rig.animator.Animate(rig.object.get());  // no steps at all
    ActionStep byName("walk", 1, 100, 0);      // addressed by name: animation -1
    ActionStep known(0, 1, 100, 0);
    rig.object->GetBody().SetPreviousStep(&known);
    rig.object->GetBody().SetCurrentStep(&byName);
    rig.animator.Animate(rig.object.get());
    rig.object->GetBody().SetPreviousStep(nullptr);
    rig.object->GetBody().SetCurrentStep(&known);
    rig.animator.Animate(rig.object.get());

    ExpectNear(rig.Placed(0), {7, 7, 7}, "vertex");
    EXPECT_EQ(rig.joints[0].GetWorldPosition(0), -1);
    rig.object->GetBody().SetPreviousStep(nullptr);
    rig.object->GetBody().SetCurrentStep(nullptr);
}

// A skeleton of any shape, one table row per bone (the row is the bone's index), with two
// key frames: rest rotations in the first, each bone's own rotation in the second, and the
// same translations in both. One point per bone, at its rest position + (1, 2, 3) and bound to
// it alone; the object stands at (100, 50, 0) with height 20 (feet at y 40).
struct BoneRow {
    int parent;  // -1: the root
    Vec3 rest;
    Quaternion rotation;
    Vec3 translation;
};

class BoneTreeRig {
public:
    explicit BoneTreeRig(const std::vector<BoneRow>& rows) : bones(rows.size()), keys(2 * rows.size()), joints(rows.size())
    {
        const int count = static_cast<int>(rows.size());
        skeleton.AllocBones(count);
        for (int b = 0; b < count; ++b) {
            const BoneRow& row = rows[static_cast<std::size_t>(b)];
            Bone& bone = bones[static_cast<std::size_t>(b)];
            bone.SetIndex(b);
            bone.SetParent(row.parent);
            bone.SetPosition(row.rest[0], row.rest[1], row.rest[2]);
            int children = 0;
            for (const BoneRow& other : rows)
                children += other.parent == b;
            bone.AllocChildren(children);
            for (int c = 0; c < count; ++c)
                if (rows[static_cast<std::size_t>(c)].parent == b)
                    bone.AddChild(c);
            skeleton.SetBone(b, &bone);
            if (row.parent < 0)
                skeleton.SetRootIndex(b);
        }
        model.SetSkeleton(&skeleton);
        animation.AllocKeyframes(2);
        for (int k = 0; k < 2; ++k) {
            keyframes[k].AllocKeys(count);
            for (int b = 0; b < count; ++b) {
                const BoneRow& row = rows[static_cast<std::size_t>(b)];
                BoneKey& key = keys[static_cast<std::size_t>(k * count + b)];
                const Quaternion q = k == 0 ? Identity : row.rotation;
                key.SetBone(b);
                key.SetRotation(q.x, q.y, q.z, q.w);
                key.SetTranslation(row.translation[0], row.translation[1], row.translation[2]);
                key.SetScaleX(1);
                key.SetScaleY(1);
                key.SetScaleZ(1);
                keyframes[k].SetKey(b, &key);
            }
            animation.SetKeyframe(k, &keyframes[k]);
        }
        model.AllocAnimations(1);
        model.AddAnimation(&animation);
        pose.AllocKeys(count);
        modelVertices.resize(rows.size());
        ownVertices.resize(rows.size());
        for (int b = 0; b < count; ++b) {
            joints[static_cast<std::size_t>(b)].SetBone(b);
            pose.SetKey(b, &joints[static_cast<std::size_t>(b)]);
            const Vec3& rest = rows[static_cast<std::size_t>(b)].rest;
            Vertex& v = modelVertices[static_cast<std::size_t>(b)];
            v.SetPosition(rest[0] + 1, rest[1] + 2, rest[2] + 3, 1);
            v.SetBoneIndex(0, b);
            v.SetWeight(0, 1);
            for (int slot = 1; slot < 4; ++slot)
                v.SetBoneIndex(slot, -1);
            v.SetIndex(b);
            model.AddVertex(&v);
        }
        object = std::make_unique<SceneObject>(&model, Kind::Player);
        object->AllocVertices(count);
        for (int b = 0; b < count; ++b)
            object->SetVertex(b, &ownVertices[static_cast<std::size_t>(b)]);
        object->SetPose(&pose);
        const float at[3] = {100, 50, 0};
        object->GetBody().SetSizeAndPosition(at, 30, 20);
    }
    ~BoneTreeRig()
    {
        object->GetBody().SetPreviousStep(nullptr);
        object->GetBody().SetCurrentStep(nullptr);
    }

    void Animate(float t)
    {
        object->GetBody().SetPreviousStep(&first);
        object->GetBody().SetCurrentStep(&second);
        object->GetBody().GetReachTimer()->Start(100);
        object->GetBody().GetReachTimer()->SetElapsed(t * 100);
        animator.Animate(object.get());
    }

    // Where bone b's point landed, less the placement.
    Vec3 Placed(int b) const
    {
        const Vertex& v = ownVertices[static_cast<std::size_t>(b)];
        return {v.GetCoord(0) - 100, v.GetCoord(1) - 40, v.GetCoord(2)};
    }

private:
    Model model;
    Skeleton skeleton;
    std::vector<Bone> bones;
    Animation animation;
    Keyframe keyframes[2];
    std::vector<BoneKey> keys;
    Keyframe pose;
    std::vector<Joint> joints;
    std::vector<Vertex> modelVertices;
    std::vector<Vertex> ownVertices;
    std::unique_ptr<SceneObject> object;
    ActionStep first{0, 0, 100, 0};
    ActionStep second{0, 1, 100, 0};
    SkeletalAnimator animator;
};

TEST(SkeletalAnimator, ChainsAndForksPoseEachChildFromItsParentsTurnAndTheLengthOfItsKey)
{
    // Root 3 turns 90 degrees about z: (x, y, z) -> (-y, x, z). Its children are 1 (10 up,
    // turning 90 degrees about x after the root's turn: (x, y, z) -> (x, -z, y)) and 2 (10
    // along x); 0 hangs 10 above 1. Children have lower indices than their parents, and the
    // key translations are longer or shorter than the rest offsets and point elsewhere.
    const Quaternion aboutX{Half, 0, 0, Half};
    const std::vector<BoneRow> rows = {
        {1, {0, 20, 0}, Identity, {12, 16, 0}},  // length 20
        {3, {0, 10, 0}, aboutX, {18, 24, 0}},    // length 30
        {3, {10, 0, 0}, Identity, {0, 0, 7}},    // length 7
        {-1, {0, 0, 0}, TurnZ90, {5, 0, 0}},
    };
    const struct {
        const char* name;
        float t;
        std::array<Vec3, 4> points;  // bones 0 to 3
    } cases[] = {
        // Unturned: each joint its key's length along the rest offset from its parent's joint.
        {"the first key frame", 0.0f, {{{6, 52, 3}, {6, 32, 3}, {13, 2, 3}, {6, 2, 3}}}},
        // The root takes (0, 1, 0) to (-1, 0, 0): bone 1's joint is 30 along it from (5, 0, 0);
        // x after z keeps (-1, 0, 0), so bone 0's joint is 20 further; bone 2's is 7 along
        // (0, 1, 0). The offset (1, 2, 3) turns to (-2, 1, 3) by z alone and (-2, -3, 1) by z
        // then x.
        {"the second key frame", 1.0f, {{{-47, -3, 1}, {-27, -3, 1}, {3, 8, 3}, {3, 1, 3}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoneTreeRig rig(rows);
        rig.Animate(c.t);
        const char* names[] = {"bone 0 (end of the chain)", "bone 1 (middle)", "bone 2 (fork)", "bone 3 (root)"};
        for (int b = 0; b < 4; ++b)
            ExpectNear(rig.Placed(b), c.points[static_cast<std::size_t>(b)], names[b]);
    }
}

TEST(Quaternions, NearlyEqualRotationsBlendLinearlyWithoutDividingByAVanishingSine)
{
    const float tiny = 1e-4f;
    const float length = std::sqrt(1 + tiny * tiny);
    const Quaternion q1{0, 0, tiny / length, 1 / length};
    const Quaternion blended = Slerp(Identity, q1, 0.25f);
    EXPECT_FLOAT_EQ(blended.z, 0.25f * q1.z);
    EXPECT_FLOAT_EQ(blended.w, 0.75f + 0.25f * q1.w);
    const Quaternion same = Slerp(TurnZ90, TurnZ90, 0.5f);
    EXPECT_FALSE(std::isnan(same.w));
    EXPECT_NEAR(same.z, Half, 1e-6f);
}

TEST(Quaternions, TheProductTurnsByTheParentThenTheLocalAndTheMatrixIsColumnMajor)
{
    const Quaternion aboutX{Half, 0, 0, Half};
    const Quaternion product = QuaternionMultiply(TurnZ90, aboutX);
    float m[16];
    QuaternionToMatrix(product, m);
    // Column-major: the image of +y is column 1. aboutX first takes +y to +z; turning about z
    // keeps +z.
    EXPECT_NEAR(m[4], 0, 1e-6f);
    EXPECT_NEAR(m[5], 0, 1e-6f);
    EXPECT_NEAR(m[6], 1, 1e-6f);
    // +x: aboutX keeps it, the z turn takes it to +y.
    EXPECT_NEAR(m[1], 1, 1e-6f);
    const float len2 = product.x * product.x + product.y * product.y + product.z * product.z + product.w * product.w;
    EXPECT_NEAR(len2, 1, 1e-6f);
}

}  // namespace
