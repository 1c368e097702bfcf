/*
 * Turns an object's previous and current action steps into a blended skeleton pose and then into
 * placed vertices. Animate finds the two key frames, PoseSkeleton blends them by the reach timer's
 * progress and writes each joint from the root outwards, and SkinVertices moves the model's
 * vertices by the joint matrices and the object's placement. Posing must come first, because
 * skinning reads the matrices it leaves in the object's skeleton. The model is only read; results
 * go to the object's own joints and vertices. The bone queue is a member reused between calls, so
 * one animator cannot pose two skeletons at the same time.
 */
#include "render/SkeletalAnimator.h"

#include <cmath>

#include "app/vecmath/VectorMath.h"
#include "model/Animation.h"
#include "model/Bone.h"
#include "model/BoneKey.h"
#include "model/Joint.h"
#include "model/Keyframe.h"
#include "model/Model.h"
#include "model/Skeleton.h"
#include "model/Vertex.h"
#include "render/Quaternion.h"
#include "scene/ActionStep.h"
#include "scene/SceneObject.h"

namespace {

constexpr float ScaleThreshold = 1e-6f;
constexpr std::size_t InitialQueue = 64;

Quaternion RotationOf(const BoneKey& key)
{
    return {key.GetRotation(0), key.GetRotation(1), key.GetRotation(2), key.GetRotation(3)};
}

Quaternion WorldRotationOf(const Joint& joint)
{
    return {joint.GetWorldRotation(0), joint.GetWorldRotation(1), joint.GetWorldRotation(2),
            joint.GetWorldRotation(3)};
}

Joint* JointAt(const Keyframe* pose, std::int32_t bone)
{
    // The cast is unchecked, so the key frame must be a pose whose keys really are joints, not one
    // of the model's animation key frames. A null key stays null.
    return static_cast<Joint*>(pose->GetKey(bone));
}

// The key frame a step names, or null when its animation or key frame is not in the model.
const Keyframe* KeyframeOf(const Model& model, const ActionStep& step)
{
    const Animation* animation = model.GetAnimation(step.GetAnimation());
    return animation ? animation->GetKeyframe(step.GetKeyFrame()) : nullptr;
}

// The world position of a child joint: the rest offset from the parent turned by the parent's
// rotation, as long as the key's translation.
void ChildPosition(const Bone& bone, const Bone& parentBone, const Joint& parent, const float* translation,
                   float* out)
{
    float parentRotation[16];
    QuaternionToMatrix(WorldRotationOf(parent), parentRotation);
    // The bones' rest positions are in one common space, so their difference is the offset from
    // parent to child.
    const float d[3] = {bone.GetPosition(0) - parentBone.GetPosition(0), bone.GetPosition(1) - parentBone.GetPosition(1),
                        bone.GetPosition(2) - parentBone.GetPosition(2)};
    float e[3];
    for (int row = 0; row < 3; ++row)
        e[row] = parentRotation[row] * d[0] + parentRotation[4 + row] * d[1] + parentRotation[8 + row] * d[2];
    // Only the direction of the turned offset is kept; the distance comes from the key. With a
    // rest offset of (0, 2, 0), an unturned parent at (0, 5, 0) and a translation of length 3, the
    // child lands at (0, 8, 0).
    NormalizeVector3(e);
    const float length = std::sqrt(translation[0] * translation[0] + translation[1] * translation[1] +
                                   translation[2] * translation[2]);
    for (int i = 0; i < 3; ++i)
        out[i] = parent.GetWorldPosition(i) + e[i] * length;
}

}  // namespace

SkeletalAnimator::SkeletalAnimator()
{
    // Avoids regrowth for common skeletons; a longer walk simply enlarges the queue.
    boneQueue.reserve(InitialQueue);
}

void SkeletalAnimator::Animate(SceneObject* object)
{
    if (!object || !object->GetModel())
        return;
    EntityBody& body = object->GetBody();
    const ActionStep* previous = body.GetPreviousStep();
    const ActionStep* current = body.GetCurrentStep();
    if (!previous || !current)
        return;
    const Model& model = *object->GetModel();
    // A missing animation ends the call, whereas a single missing key frame is replaced below by
    // the other one, which holds that pose for the whole blend.
    if (!model.GetAnimation(previous->GetAnimation()) || !model.GetAnimation(current->GetAnimation()))
        return;
    const Keyframe* kP = KeyframeOf(model, *previous);
    const Keyframe* kC = KeyframeOf(model, *current);
    if (!kP && !kC)
        return;
    if (!kP)
        kP = kC;
    if (!kC)
        kC = kP;
    Keyframe* pose = object->GetSkeleton();
    // Joints are posed even when the object has no vertices to skin. Without a pose, SkinVertices
    // places the unposed model positions.
    if (pose && model.GetSkeleton())
        PoseSkeleton(model.GetSkeleton(), kP, kC, pose, body.GetReachTimer()->Progress());
    if (object->GetVertexCount() == 0)
        return;
    float forward[3], left[3], up[3];
    for (int i = 0; i < 3; ++i) {
        forward[i] = body.GetForward(i);
        left[i] = body.GetLeft(i);
        up[i] = body.GetUp(i);
    }
    float axes[16], translation[16], world[16];
    MatrixFromAxes(forward, left, up, axes);
    // The model's origin is put half the body's height below its position: a position y of 10 and
    // a height of 4 give 8.
    TranslationMatrix(body.GetPosition(0), body.GetPosition(1) - body.GetHeight() / 2.0f, body.GetPosition(2),
                      translation);
    // The axes turn the model about its own origin before the translation moves it; the reverse
    // order would swing it around the world's origin.
    MatrixMultiply(translation, axes, world);
    SkinVertices(&model, pose, object, world);
}

void SkeletalAnimator::PoseSkeleton(const Skeleton* skeleton, const Keyframe* kP, const Keyframe* kC, Keyframe* pose,
                                    float t)
{
    if (!skeleton || !kP || !kC || !pose)
        return;
    const std::int32_t rootIndex = skeleton->GetRootIndex();
    // The queue gives a breadth-first walk, so a parent's world rotation and position are set
    // before its children read them.
    boneQueue.clear();
    if (const Bone* root = skeleton->GetBone(rootIndex))
        boneQueue.push_back(root);
    // A bone listed twice (a malformed child table) is posed again; the walk still ends.
    const std::size_t limit = static_cast<std::size_t>(skeleton->GetBoneCount()) * 4 + 1;
    // The loop goes by index because pushing children may reallocate the queue. The bone reference
    // survives that, as it refers to the skeleton's bone and not to a queue element.
    for (std::size_t next = 0; next < boneQueue.size() && next < limit; ++next) {
        const Bone& bone = *boneQueue[next];
        const std::int32_t i = bone.GetIndex();
        const BoneKey* k0 = kP->GetKey(i);
        const BoneKey* k1 = kC->GetKey(i);
        Joint* joint = JointAt(pose, i);
        // A bone keyed in only one of the frames holds that key. With no key in either, its joint
        // is left as it was, but its children are still visited.
        if (!k0)
            k0 = k1;
        if (!k1)
            k1 = k0;
        const bool isRoot = i == rootIndex;
        const Joint* parent = isRoot ? nullptr : JointAt(pose, bone.GetParent());
        const Bone* parentBone = isRoot ? nullptr : skeleton->GetBone(bone.GetParent());
        if (joint && k0) {
            const Quaternion local = Slerp(RotationOf(*k0), RotationOf(*k1), t);
            // Quaternion products do not commute, so the order matters: the blended key stands on
            // the left and the parent on the right. The root has no parent and takes its key's
            // rotation directly.
            const Quaternion world = parent ? QuaternionMultiply(local, WorldRotationOf(*parent)) : local;
            joint->SetWorldRotation(world.x, world.y, world.z, world.w);
            float rotation[16];
            QuaternionToMatrix(world, rotation);

            const float s0[3] = {k0->GetScaleX(), k0->GetScaleY(), k0->GetScaleZ()};
            const float s1[3] = {k1->GetScaleX(), k1->GetScaleY(), k1->GetScaleZ()};
            float scale[3] = {1.0f, 1.0f, 1.0f};
            if (std::fabs(s1[0] - s0[0]) > ScaleThreshold || std::fabs(s1[1] - s0[1]) > ScaleThreshold ||
                std::fabs(s1[2] - s0[2]) > ScaleThreshold) {
                for (int axis = 0; axis < 3; ++axis)
                    scale[axis] = (s1[axis] - s0[axis]) * t + s0[axis];
            }

            // A t of 0.25 takes three quarters of the first key's translation and one quarter of
            // the second's.
            const float keep = static_cast<float>(1.0 - t);
            float translation[3];
            for (int axis = 0; axis < 3; ++axis)
                translation[axis] = keep * k0->GetTranslation(axis) + t * k1->GetTranslation(axis);
            // The root uses the translation as its position. For a child, ChildPosition replaces
            // this and uses only the translation's length.
            float position[3] = {translation[0], translation[1], translation[2]};
            if (parent && parentBone)
                ChildPosition(bone, *parentBone, *parent, translation, position);
            joint->SetWorldPosition(position[0], position[1], position[2]);

            float* m = joint->GetJointMatrix();
            // Each row is multiplied by its own factor, which applies the scale after the
            // rotation.
            for (int column = 0; column < 3; ++column) {
                for (int row = 0; row < 3; ++row)
                    m[column * 4 + row] = rotation[column * 4 + row] * scale[row];
                m[column * 4 + 3] = 0.0f;
            }
            for (int row = 0; row < 3; ++row) {
                // Subtracting the transformed rest position makes the matrix carry the bone's rest
                // point exactly to its posed position. With no rotation, a rest point of (0, 2, 0)
                // and a position of (0, 5, 0), the y translation is 3, and 2 + 3 = 5.
                m[12 + row] = position[row] - (m[row] * bone.GetPosition(0) + m[4 + row] * bone.GetPosition(1) +
                                               m[8 + row] * bone.GetPosition(2));
            }
            m[15] = 1.0f;
        }
        for (std::int32_t c = 0; c < bone.GetChildCount(); ++c) {
            if (const Bone* child = skeleton->GetBone(bone.GetChild(c)))
                boneQueue.push_back(child);
        }
    }
}

void SkeletalAnimator::SkinVertices(const Model* model, const Keyframe* pose, SceneObject* object, const float* world)
{
    if (!model || !object)
        return;
    // Reading the model's vertices and writing to the object's vertex of the same index starts
    // each frame from the rest shape, so errors do not build up.
    for (auto it = model->VerticesBegin(); it != model->VerticesEnd(); ++it) {
        const Vertex& v = **it;
        Vertex* target = object->GetVertex(v.GetIndex());
        if (!target)
            continue;
        const float point[4] = {v.GetCoord(0), v.GetCoord(1), v.GetCoord(2), 1.0f};
        float sum[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        if (v.GetBoneIndex(0) == -1 || !pose) {
            // Bound to no bone: the model position, placed with the object.
            sum[0] = point[0];
            sum[1] = point[1];
            sum[2] = point[2];
        } else {
            float remaining = 1.0f;
            for (int slot = 0; slot < 4; ++slot) {
                const std::int32_t bone = v.GetBoneIndex(slot);
                if (bone == -1)
                    break;
                // The first -1 ends the bone list, and testing slot 3 first keeps slot + 1 within
                // the four slots. The last bone gets whatever weight remains instead of its stored
                // one, so the weights add up to 1: after 0.5 and 0.3 a third bone gets 0.2.
                const bool last = slot == 3 || v.GetBoneIndex(slot + 1) == -1;
                const float weight = last ? remaining : v.GetWeight(slot);
                if (!last)
                    remaining -= weight;
                const Joint* joint = JointAt(pose, bone);
                if (!joint)
                    continue;
                float moved[4];
                TransformPoint(point, joint->GetJointMatrix(), moved);
                for (int axis = 0; axis < 3; ++axis)
                    sum[axis] += weight * moved[axis];
            }
        }
        float placed[4];
        // The blended point is still in model space; the world matrix is applied once, after the
        // blend, instead of once per bone.
        TransformPoint(sum, world, placed);
        target->SetPosition(placed[0], placed[1], placed[2], 1.0f);
    }
}
