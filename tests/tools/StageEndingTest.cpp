#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/facade/ModelFacade.h"
#include "game/Mission.h"
#include "model/Animation.h"
#include "model/Model.h"
#include "model/ModelLoader.h"
#include "model/ModelTypes.h"
#include "model/Vertex.h"
#include "physics/MotionController.h"
#include "physics/PhysicsTypes.h"
#include "render/ModelToolkit.h"
#include "render/SkeletalAnimator.h"
#include "scene/MonsterActor.h"
#include "scene/SceneTypes.h"
#include "tests/support/FactoryScope.h"
#include "tests/tools/ModelFiles.h"
#include "tests/tools/ModelPosing.h"

namespace {

// The ending's close-up: the monster at (3450, 1366, -500) facing -x, its model 60 below its
// centre; the eye 100 in front of it along +z and 50 up, looking along -z with the renderer's
// 54 degree vertical field over a 4:3 picture.
constexpr float MonsterAt[3] = {3450, 1366, -500};
constexpr float Eye[3] = {3450, 1416, -400};
constexpr float HalfField = 27.0f * 3.14159265f / 180.0f;
constexpr float Aspect = 4.0f / 3.0f;

// A model-space vertex where the monster's placement puts it: model +z along its forward
// (-x), model +x along its left (+z).
Point3 Placed(const Point3& v)
{
    return {MonsterAt[0] - v[2], MonsterAt[1] - 60 + v[1], MonsterAt[2] + v[0]};
}

// In every key pose the close-up shows (the roars and the standing pose between them), the
// monster's head and the model's top (its hands, when a roar raises them) lie inside the
// picture with room to spare. The head is what stands within 30
// of the top at rest, near the body's axis (the hands hang lower).
TEST(StageEnding, TheCloseUpHoldsTheMonstersWholeHead)
{
    LoadedModels models;
    const Model* monster = models.Load("Ulgrim.mdl");
    ASSERT_NE(monster, nullptr);
    const int roar = monster->FindAnimation("roar"), walk = monster->FindAnimation("walk");
    ASSERT_GE(roar, 0);
    ASSERT_GE(walk, 0);
    std::vector<std::pair<int, int>> poses = {{walk, 0}};
    for (int k = 0; k < monster->GetAnimation(roar)->GetKeyframeCount(); ++k)
        poses.push_back({roar, k});
    const float tanY = std::tan(HalfField), tanX = tanY * Aspect;
    const std::vector<Point3> rest = RestVertices(*monster);
    float restTop = -1e9f;
    for (const Point3& v : rest)
        restTop = std::max(restTop, v[1]);
    std::vector<bool> head;
    for (const Point3& v : rest)
        head.push_back(v[1] >= restTop - 30 && std::fabs(v[0]) < 20 && std::fabs(v[2]) < 20);
    ASSERT_GT(std::count(head.begin(), head.end(), true), 8);
    for (const auto& [animation, keyframe] : poses) {
        SCOPED_TRACE("animation " + std::to_string(animation) + " key frame " + std::to_string(keyframe));
        const std::vector<Point3> vertices = PosedVertices(*monster, animation, keyframe);
        ASSERT_EQ(vertices.size(), head.size());
        float worstY = 0, worstX = 0;
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            if (!head[i])
                continue;
            const Point3 p = Placed(vertices[i]);
            const float depth = Eye[2] - p[2];
            ASSERT_GT(depth, 1.0f);
            worstY = std::max(worstY, std::fabs(p[1] - Eye[1]) / depth);
            worstX = std::max(worstX, std::fabs(p[0] - Eye[0]) / depth);
        }
        // The model's top, whatever reaches highest (the hands, in a roar).
        std::size_t highest = 0;
        for (std::size_t i = 0; i < vertices.size(); ++i)
            highest = vertices[i][1] > vertices[highest][1] ? i : highest;
        const Point3 top = Placed(vertices[highest]);
        const float topY = (top[1] - Eye[1]) / (Eye[2] - top[2]);
        std::printf("pose %d/%d: head up to %.0f%% of the half height, %.0f%% of the half width; the top at %.0f%%\n",
                    animation, keyframe, 100.0 * worstY / tanY, 100.0 * worstX / tanX, 100.0 * topY / tanY);
        EXPECT_LT(worstY, tanY * 0.95f) << "the head's top leaves the picture";
        EXPECT_LT(worstX, tanX * 0.95f);
        EXPECT_GT(Eye[2] - top[2], 1.0f);
        EXPECT_LT(topY, tanY * 0.95f) << "the model's top leaves the picture";
    }
}

// The monster as the ending drives it, through three roars in 15 ms frames, skinned by the game's
// animator between its key poses: in every frame the model's top stays inside the close-up.
TEST(StageEnding, EveryFrameOfTheCloseUpsRoarsKeepsTheMonstersTopInThePicture)
{
    FactoryScope scope{{RegisterModelTypes, RegisterSceneTypes, RegisterPhysicsTypes}};
    ModelToolkit toolkit;
    const std::string path = ResourceRoot().string() + "/resource/model/Ulgrim.mdl";
    Model* model = ModelFacade::Instance()->GetModelLoader()->Load(path.c_str());
    ASSERT_NE(model, nullptr);
    MonsterActor* monster = Mission::BuildMonster(model, &toolkit, 0);
    monster->SetSpawn(MonsterAt[0], MonsterAt[1], MonsterAt[2], -1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 7);
    monster->Respawn();
    MotionController motion;
    SkeletalAnimator animator;
    const float tanY = std::tan(HalfField);
    float worst = -1e9f;
    int frames = 0;
    for (int roars = 0; roars < 3;) {
        if (monster->GetBody().GetAction() == Action::None) {
            monster->GetBody().SetAction(Action::Roar);
            ++roars;
        }
        for (; frames < 2000 && monster->GetBody().GetAction() != Action::None; ++frames) {
            monster->AdvanceClocks(15);
            motion.StepSequence(monster);
            animator.Animate(monster);
            const Vertex* top = monster->GetVertex(0);
            for (std::int32_t i = 0; i < monster->GetVertexCount(); ++i)
                top = monster->GetVertex(i)->GetCoord(1) > top->GetCoord(1) ? monster->GetVertex(i) : top;
            const float depth = Eye[2] - top->GetCoord(2);
            ASSERT_GT(depth, 1.0f);
            worst = std::max(worst, (top->GetCoord(1) - Eye[1]) / depth);
        }
    }
    std::printf("%d frames of roaring: the top at most %.0f%% of the half height\n", frames, 100.0 * worst / tanY);
    EXPECT_GT(frames, 100);
    EXPECT_LT(worst, tanY * 0.95f) << "the model's top leaves the close-up";
    toolkit.DestroySceneObject(monster);
    toolkit.ReleaseModel(model);
}

}  // namespace
