#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/ModelData.h"
#include "tools/resources/FighterAtlas.h"
#include "tools/resources/FighterMath.h"

// The bones every generated fighter has, parents before children.
enum FighterBone : int {
    Hips, Chest, Head, LeftUpperArm, LeftForearm, RightUpperArm, RightForearm,
    LeftThigh, LeftShin, RightThigh, RightShin, FighterBoneCount
};

// The rest skeleton in model space: feet at y 0, facing +z, the fighter's left at +x.
struct FighterFrame {
    std::array<Vec3, FighterBoneCount> rest;
};

// One ring of a part's outline: centre (cx, y, cz) and radii along x and z.
struct Ring {
    float y, rx, rz, cx = 0, cz = 0;
};

// A closed tube around the y axis, rings listed from the bottom up, capped at both ends
// (an apex offset turns a cap into a point), bound whole to one bone.
struct BodyPart {
    int bone = Hips;
    int material = 0;
    int sides = 8;
    std::vector<Ring> rings;
    float bottomApex = 0;
    float topApex = 0;
    // Faces turned to +z show the atlas picture, stretched over this box (x0, x1, y0, y1).
    bool picture = false;
    float pictureBox[4] = {0, 0, 0, 0};
};

// A pose: the root's lift and turn, and every other bone's turn in its parent's axes, in
// degrees about x, y and z. A grounded pose is lifted so that its lowest point is at y 0.
struct FighterPose {
    Vec3 lift;
    Vec3 turn;
    std::array<Vec3, FighterBoneCount> bones{};
    bool grounded = true;

    FighterPose& Set(int bone, float x, float y, float z)
    {
        bones[static_cast<std::size_t>(bone)] = {x, y, z};
        return *this;
    }
};

const char* FighterBoneName(int bone);
int FighterBoneParent(int bone);

void AddFighterBones(ModelData& model, const FighterFrame& frame);
void AddBodyPart(ModelData& model, const FighterAtlas& atlas, const BodyPart& part);
// The same part on the other side of the body (x mirrored), bound to the given bone.
BodyPart MirroredPart(BodyPart part, int bone);

// The pose seen in a mirror across x = 0: left and right swapped.
FighterPose Mirrored(const FighterPose& pose);
// The key frame that shows the pose on the model's skeleton.
KeyframeData PoseKeyframe(const ModelData& model, const FighterFrame& frame, const FighterPose& pose);
