#pragma once

#include <cstddef>
#include <vector>

#include "render/Animator.h"

class Bone;
class Keyframe;
class Model;
class Skeleton;

// Poses an object's skeleton between the key frames of its previous and current action steps
// and skins its own vertices into the world, once per frame per object.
class SkeletalAnimator final : public AnimatorBase {
public:
    SkeletalAnimator();
    ~SkeletalAnimator() override = default;

    void Animate(SceneObject* object) override;

    // Breadth first from the root: each joint of the pose gets its world rotation, position
    // and skinning matrix for the blend t from kP (t = 0) to kC (t = 1).
    void PoseSkeleton(const Skeleton* skeleton, const Keyframe* kP, const Keyframe* kC, Keyframe* pose, float t);
    // Each model vertex, blended from up to four joints of the pose and placed by the world
    // matrix, into the object's own vertex of the same index.
    void SkinVertices(const Model* model, const Keyframe* pose, SceneObject* object, const float* world);

private:
    // The walk's work queue, kept between calls so that posing allocates nothing.
    std::vector<const Bone*> boneQueue;
};
