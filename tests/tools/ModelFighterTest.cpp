// The generated fighters: what the action tables look up, and how the key poses read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/Animation.h"
#include "model/Bone.h"
#include "model/Face.h"
#include "model/Keyframe.h"
#include "model/Model.h"
#include "model/Skeleton.h"
#include "model/Texture.h"
#include "model/Vertex.h"
#include "tests/tools/ModelFiles.h"
#include "tests/tools/ModelPicture.h"
#include "tests/tools/ModelPosing.h"

namespace {

using Counts = std::vector<std::pair<std::string, int>>;

// Each animation's name with its exact number of key frames. The names are looked up as written
// here, so they must match the model files letter for letter.
const Counts EnemyAnimations = {{"walk", 3}, {"climb", 2}, {"right hand beat", 3}, {"left hand beat", 3},
                                {"kick", 3}, {"jump", 3},  {"beaten", 5}};

// Works on a copy, so the player's extra animation doesn't leak into the enemies' list.
Counts PlayerAnimations()
{
    Counts counts = EnemyAnimations;
    counts.push_back({"unique skill", 2});
    return counts;
}

// Built on the first call and shared by the tests, which loop over it to cover each model file.
const std::map<std::string, Counts>& Fighters()
{
    static const std::map<std::string, Counts> fighters = {
        {"Corvane.mdl", PlayerAnimations()},
        {"Tessick.mdl", EnemyAnimations},
        {"Ulgrim.mdl", {{"walk", 3}, {"roar", 4}, {"scare", 2}}},
    };
    return fighters;
}

// Finds a bone by exact name. A missing bone records a test failure and returns -1, which Along
// then treats as no filter, so the test carries on over the whole model but still fails.
int BoneNamed(const Model& model, const char* name)
{
    const Skeleton* skeleton = model.GetSkeleton();
    for (int b = 0; b < skeleton->GetBoneCount(); ++b)
        if (std::strcmp(skeleton->GetBone(b)->GetName(), name) == 0)
            return b;
    ADD_FAILURE() << "no bone named " << name;
    return -1;
}

// The extent of a posed model along one axis, over all vertices or those of one bone.
struct Extent {
    // The limits start crossed over, so the first vertex sets both. If no vertex matches, low
    // stays above high. The high end starts from lowest() because min() of a float is the smallest
    // positive value, which would be wrong for negative coordinates.
    float low = std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::lowest();
};

// The points must be in the model's own vertex order, one for each vertex, since a point is
// matched to its vertex by position in the list.
Extent Along(const Model& model, const std::vector<Point3>& points, int axis, const char* bone = nullptr)
{
    const int wanted = bone ? BoneNamed(model, bone) : -1;
    Extent extent;
    std::size_t i = 0;
    // The index advances in the loop header, so vertices skipped by the bone filter still use up
    // their point.
    for (auto it = model.VerticesBegin(); it != model.VerticesEnd(); ++it, ++i) {
        // A vertex belongs to the bone in its first slot; other influences are not looked at.
        if (wanted >= 0 && (*it)->GetBoneIndex(0) != wanted)
            continue;
        extent.low = std::min(extent.low, points[i][axis]);
        extent.high = std::max(extent.high, points[i][axis]);
    }
    return extent;
}

// The pose checks rely on these directions: y is up, z points ahead of the fighter and x towards
// its left.
constexpr int X = 0, Y = 1, Z = 2;

// Loads models and poses for the tests below. The helpers throw on failure because the fatal gtest
// assertions can't be used in a function that returns a value; gtest reports the exception as a
// failure of the running test.
class FighterFiles : public ::testing::Test {
protected:
    const Model& Get(const std::string& name)
    {
        const Model* model = models.Load(name);
        if (!model)
            throw std::runtime_error(name + " does not load");
        return *model;
    }
    // Returns the vertices placed as in one key frame, in the order Along expects. A misspelt
    // animation name throws here instead of passing a negative index on.
    std::vector<Point3> Pose(const Model& model, const char* animation, int keyframe)
    {
        const int index = model.FindAnimation(animation);
        if (index < 0)
            throw std::runtime_error(std::string("no animation ") + animation);
        return PosedVertices(model, index, keyframe);
    }

    LoadedModels models;
};

TEST_F(FighterFiles, HoldEveryAnimationTheActionTablesLookUpWithItsKeyFrames)
{
    for (const auto& [file, animations] : Fighters()) {
        const Model* model = models.Load(file);
        ASSERT_NE(model, nullptr) << file;
        for (const auto& [name, keyframes] : animations) {
            const int index = model->FindAnimation(name.c_str());
            // These checks are fatal because the index and the key frame count are used right
            // after; going on with a bad one would read outside the animation.
            ASSERT_GE(index, 0) << file << " lacks " << name;
            const Animation* animation = model->GetAnimation(index);
            ASSERT_EQ(animation->GetKeyframeCount(), keyframes) << file << ' ' << name;
            for (int k = 0; k < keyframes; ++k) {
                ASSERT_NE(animation->GetKeyframe(k), nullptr) << file << ' ' << name << ' ' << k;
                // A key frame must hold one key for each bone, so no bone is left without a pose.
                EXPECT_EQ(animation->GetKeyframe(k)->GetKeyCount(), model->GetSkeleton()->GetBoneCount());
            }
        }
    }
}

TEST_F(FighterFiles, StandOnTheGroundOnOneSkeletonWithEveryVertexBound)
{
    // The allowed height of each model at rest, lower and upper bound, both exclusive.
    const std::map<std::string, std::pair<float, float>> heights = {
        {"Corvane.mdl", {110, 130}}, {"Tessick.mdl", {110, 130}}, {"Ulgrim.mdl", {130, 170}}};
    for (const auto& [file, range] : heights) {
        const Model& model = Get(file);
        const Skeleton* skeleton = model.GetSkeleton();
        ASSERT_NE(skeleton, nullptr) << file;
        const Bone* root = skeleton->GetBone(skeleton->GetRootIndex());
        ASSERT_NE(root, nullptr) << file;
        // Every bone is reached from the root.
        std::set<int> reached;
        // A depth-first walk from the root through the child lists. Bones wait in the open list
        // and are noted in the set when taken out, so the set's size can be compared with the bone
        // count.
        std::vector<int> open{skeleton->GetRootIndex()};
        while (!open.empty()) {
            const Bone* bone = skeleton->GetBone(open.back());
            reached.insert(open.back());
            open.pop_back();
            for (int c = 0; c < bone->GetChildCount(); ++c)
                open.push_back(bone->GetChild(c));
        }
        // A smaller number means some bone hangs from nothing and would not follow the root.
        EXPECT_EQ(static_cast<int>(reached.size()), skeleton->GetBoneCount()) << file;
        for (auto it = model.VerticesBegin(); it != model.VerticesEnd(); ++it)
            ASSERT_TRUE(reached.count((*it)->GetBoneIndex(0))) << file << " has an unbound vertex";
        const std::vector<Point3> rest = RestVertices(model);
        // At rest the soles must be at 0 to within float rounding; the posed check below allows
        // 0.01 because the vertices have gone through the bones' transforms.
        EXPECT_FLOAT_EQ(Along(model, rest, Y).low, 0) << file;
        EXPECT_GT(Along(model, rest, Y).high, range.first) << file;
        EXPECT_LT(Along(model, rest, Y).high, range.second) << file;
        // The walk's neutral pose keeps the feet on the ground and the fighter upright.
        const std::vector<Point3> standing = Pose(model, "walk", 0);
        EXPECT_NEAR(Along(model, standing, Y).low, 0, 0.01) << file;
        // The posed head may be up to 15 lower than the rest height's lower bound: above 95 for
        // the two humans, above 115 for the monster.
        EXPECT_GT(Along(model, standing, Y, "head").high, range.first - 15) << file;
    }
}

// Every side of every face is met by exactly one other face going the other way, and each
// separate piece encloses a positive volume: closed, with its faces counter-clockwise outside.
TEST_F(FighterFiles, MeshesAreClosedAndWoundCounterClockwiseFromOutside)
{
    for (const auto& entry : Fighters()) {
        const Model& model = Get(entry.first);
        // Counts directed sides, keyed by the vertex objects themselves. A triangle a, b, c adds
        // a-b, b-c and c-a, so its neighbour across the first side must add b-a. Two vertices at
        // the same place but not shared count as different, and would show as an open side.
        std::map<std::pair<const Vertex*, const Vertex*>, int> sides;
        for (auto it = model.FacesBegin(); it != model.FacesEnd(); ++it)
            for (int c = 0; c < 3; ++c)
                ++sides[{(*it)->GetVertex(c), (*it)->GetVertex((c + 1) % 3)}];
        for (const auto& [side, count] : sides) {
            ASSERT_EQ(count, 1) << entry.first << ": a side is shared by faces of the same direction";
            ASSERT_EQ(sides.count({side.second, side.first}), 1u) << entry.first << ": an open side";
        }
        // Pieces: faces joined through shared vertices.
        std::map<const Vertex*, const Vertex*> group;
        // Finds the vertex that stands for a piece by following links until one points to itself.
        // Each step also shortens the path by linking a vertex to its grandparent, which keeps
        // later searches short.
        std::function<const Vertex*(const Vertex*)> find = [&](const Vertex* v) {
            while (group[v] != v)
                v = group[v] = group[group[v]];
            return v;
        };
        // Each vertex starts as its own piece; this must be done before any search, which would
        // otherwise follow a null link.
        for (auto it = model.VerticesBegin(); it != model.VerticesEnd(); ++it)
            group[*it] = *it;
        // Joins the second and third corner of each face to the piece of the first, so faces that
        // touch in a vertex end up together.
        for (auto it = model.FacesBegin(); it != model.FacesEnd(); ++it)
            for (int c = 1; c < 3; ++c)
                group[find((*it)->GetVertex(c))] = find((*it)->GetVertex(0));
        // Adds up signed tetrahedra between the origin and each face, by piece. Corners (1,0,0),
        // (0,1,0), (0,0,1) give a determinant of 1 and so 1/6. For a closed piece the parts
        // outside it cancel, wherever the origin lies, and the sum is positive when the faces run
        // counter-clockwise seen from outside.
        std::map<const Vertex*, double> volume;
        for (auto it = model.FacesBegin(); it != model.FacesEnd(); ++it) {
            const Vertex* a = (*it)->GetVertex(0);
            const Vertex* b = (*it)->GetVertex(1);
            const Vertex* c = (*it)->GetVertex(2);
            const double det = a->GetCoord(0) * (b->GetCoord(1) * c->GetCoord(2) - b->GetCoord(2) * c->GetCoord(1)) -
                               a->GetCoord(1) * (b->GetCoord(0) * c->GetCoord(2) - b->GetCoord(2) * c->GetCoord(0)) +
                               a->GetCoord(2) * (b->GetCoord(0) * c->GetCoord(1) - b->GetCoord(1) * c->GetCoord(0));
            volume[find(a)] += det / 6;
        }
        // Checked by piece, since one inverted limb would be lost in the total of the whole body.
        for (const auto& [piece, enclosed] : volume)
            EXPECT_GT(enclosed, 0.0) << entry.first << ": a piece is wound inside out";
        EXPECT_GT(volume.size(), 10u) << entry.first << " should be articulated in separate pieces";
    }
}

TEST_F(FighterFiles, EveryFaceIsTexturedWithinItsTexture)
{
    for (const auto& entry : Fighters()) {
        const Model& model = Get(entry.first);
        std::set<TextureRef> textures;
        for (auto it = model.TexturesBegin(); it != model.TexturesEnd(); ++it) {
            ASSERT_NE(it->second->GetPixels(), nullptr);
            // Collects the references the model really holds, so a face that names another texture
            // is caught below.
            textures.insert(it->first);
        }
        for (auto it = model.FacesBegin(); it != model.FacesEnd(); ++it) {
            ASSERT_TRUE(textures.count((*it)->GetTexture())) << entry.first << ": an untextured face";
            for (int c = 0; c < 3; ++c) {
                TexCoord uv;
                (*it)->GetTexCoord(c, uv);
                // The bounds are strict, so a coordinate exactly on the texture's border fails
                // too.
                EXPECT_TRUE(uv.u > 0 && uv.u < 1 && uv.v > 0 && uv.v < 1) << entry.first;
            }
        }
    }
}

// One readable claim about a key pose: which pose to build, the words for the failure message and
// the test on the posed vertices.
struct PoseCheck {
    const char* file;
    const char* animation;
    int keyframe;
    const char* reads;
    std::function<bool(const Model&, const std::vector<Point3>&)> holds;
};

// The lowest vertex of the whole body is within 0.05 of the ground, neither floating nor sunk.
bool Grounded(const Model& model, const std::vector<Point3>& points)
{
    return std::abs(Along(model, points, Y).low) < 0.05f;
}

// The furthest a bone's vertices get in the positive direction: ahead on z, up on y, to the left
// on x. For the right arm's spread the checks take the low end instead.
float Reach(const Model& model, const std::vector<Point3>& points, const char* bone, int axis)
{
    return Along(model, points, axis, bone).high;
}

// The rearmost point of a bone; below 0 is behind the model's origin, so a kick backwards shows as
// less than -40.
float Back(const Model& model, const std::vector<Point3>& points, const char* bone)
{
    return Along(model, points, Z, bone).low;
}

TEST_F(FighterFiles, KeyPosesReadAsTheirActions)
{
    // The limits are loose on purpose of reading a pose, not its exact shape: in the first stride
    // the left shin must reach more than 15 further ahead than the right, and a punch must pass 35
    // and outreach the other arm by 10. Airborne poses ask for a lowest point above the ground
    // instead of a grounded one.
    const std::vector<PoseCheck> checks = {
        {"Corvane.mdl", "walk", 1, "left foot ahead in the first stride",
         [](auto& m, auto& p) { return Grounded(m, p) && Reach(m, p, "left shin", Z) > Reach(m, p, "right shin", Z) + 15; }},
        {"Corvane.mdl", "walk", 2, "right foot ahead in the second stride",
         [](auto& m, auto& p) { return Grounded(m, p) && Reach(m, p, "right shin", Z) > Reach(m, p, "left shin", Z) + 15; }},
        {"Corvane.mdl", "right hand beat", 2, "right fist thrown forward",
         [](auto& m, auto& p) { return Reach(m, p, "right forearm", Z) > 35 && Reach(m, p, "right forearm", Z) > Reach(m, p, "left forearm", Z) + 10; }},
        {"Tessick.mdl", "left hand beat", 2, "left fist thrown forward",
         [](auto& m, auto& p) { return Reach(m, p, "left forearm", Z) > 35 && Reach(m, p, "left forearm", Z) > Reach(m, p, "right forearm", Z) + 10; }},
        // The player's kick strikes behind it, an enemy's in front.
        {"Corvane.mdl", "kick", 2, "a foot driven out behind",
         [](auto& m, auto& p) { return Grounded(m, p) && Back(m, p, "right shin") < -40 && Along(m, p, Y, "right shin").high > 45; }},
        {"Tessick.mdl", "kick", 2, "a foot driven out in front at waist height",
         [](auto& m, auto& p) { return Grounded(m, p) && Reach(m, p, "right shin", Z) > 40 && Along(m, p, Y, "right shin").high > 45; }},
        {"Corvane.mdl", "jump", 0, "legs tucked in the air",
         [](auto& m, auto& p) { return Along(m, p, Y).low > 10; }},
        {"Tessick.mdl", "jump", 1, "a flying kick forward",
         [](auto& m, auto& p) { return Reach(m, p, "right shin", Z) > 35; }},
        {"Corvane.mdl", "jump", 2, "a landing crouch",
         [](auto& m, auto& p) { return Grounded(m, p) && Along(m, p, Y).high < 110; }},
        {"Tessick.mdl", "climb", 0, "a hand reaching above the head to a rung in front",
         [](auto& m, auto& p) { return Reach(m, p, "left forearm", Y) > Reach(m, p, "head", Y) && Reach(m, p, "left forearm", Z) > 20; }},
        {"Tessick.mdl", "climb", 1, "the other hand above the head",
         [](auto& m, auto& p) { return Reach(m, p, "right forearm", Y) > Reach(m, p, "head", Y); }},
        {"Corvane.mdl", "unique skill", 1, "arms spread wide for the spin",
         [](auto& m, auto& p) { return Reach(m, p, "left forearm", X) > 45 && Along(m, p, X, "right forearm").low < -45; }},
        {"Corvane.mdl", "beaten", 0, "a hit snaps the head back",
         [](auto& m, auto& p) { return Grounded(m, p) && Back(m, p, "head") < -8; }},
        {"Tessick.mdl", "beaten", 2, "doubled over",
         [](auto& m, auto& p) { return Grounded(m, p) && Reach(m, p, "head", Z) > 20; }},
        {"Corvane.mdl", "beaten", 3, "thrown back off the feet",
         [](auto& m, auto& p) { return Along(m, p, Y).low > 5 && Back(m, p, "head") < -30; }},
        {"Tessick.mdl", "beaten", 4, "lying on the back",
         [](auto& m, auto& p) { return Grounded(m, p) && Along(m, p, Y, "head").high < 25 && Back(m, p, "head") < -60; }},
        {"Ulgrim.mdl", "walk", 1, "a stomping stride",
         [](auto& m, auto& p) { return Grounded(m, p) && Reach(m, p, "left shin", Z) > Reach(m, p, "right shin", Z) + 20; }},
        {"Ulgrim.mdl", "roar", 1, "arms flung up and out",
         [](auto& m, auto& p) { return Grounded(m, p) && Reach(m, p, "left forearm", Y) > Reach(m, p, "chest", Y) && Reach(m, p, "left forearm", X) > 50; }},
        {"Ulgrim.mdl", "roar", 3, "claws raised above the head",
         [](auto& m, auto& p) { return Grounded(m, p) && Reach(m, p, "right forearm", Y) > Reach(m, p, "head", Y); }},
        {"Ulgrim.mdl", "scare", 1, "a lunge with the claws out in front",
         [](auto& m, auto& p) { return Grounded(m, p) && Reach(m, p, "left forearm", Z) > 50 && Reach(m, p, "right forearm", Z) > 50; }},
    };
    for (const PoseCheck& check : checks) {
        const Model& model = Get(check.file);
        const std::vector<Point3> posed = Pose(model, check.animation, check.keyframe);
        // A failed pose doesn't stop the loop, so one run lists them all. The lowest point is
        // printed because many of the checks also require contact with the ground.
        EXPECT_TRUE(check.holds(model, posed))
            << "lowest " << Along(model, posed, Y).low << "; "
            << check.file << " \"" << check.animation << "\" " << check.keyframe << ": " << check.reads;
    }
}

// The ending's close-up frames the monster from 59 to 161 above its feet.
TEST_F(FighterFiles, MonsterHeadStaysInTheCloseUpInEveryPose)
{
    const Model& model = Get("Ulgrim.mdl");
    // Goes through the animations found in the file, not the expected list, so an added one is
    // held to the same limits.
    for (int a = 0; a < model.GetAnimationCount(); ++a)
        for (int k = 0; k < model.GetAnimation(a)->GetKeyframeCount(); ++k) {
            // Takes the vertices bound to the head bone, so raised arms may leave the picture
            // without failing this.
            const Extent head = Along(model, PosedVertices(model, a, k), Y, "head");
            EXPECT_GT(head.low, 59) << model.GetAnimation(a)->GetName() << ' ' << k;
            EXPECT_LT(head.high, 161) << model.GetAnimation(a)->GetName() << ' ' << k;
        }
}

// Pictures of the key poses, seen from the front left and from behind, for a person to look at.
TEST_F(FighterFiles, KeyPosesDrawIntoPictures)
{
    const std::vector<std::pair<const char*, int>> humanPoses = {
        {"walk", 0}, {"walk", 1}, {"right hand beat", 2}, {"left hand beat", 2}, {"kick", 2}, {"jump", 1},
        {"climb", 0}, {"beaten", 2}, {"beaten", 3}, {"beaten", 4}};
    const std::vector<std::pair<const char*, int>> monsterPoses = {
        {"walk", 0}, {"walk", 1}, {"roar", 0}, {"roar", 1}, {"roar", 2}, {"roar", 3}, {"scare", 0}, {"scare", 1}};
    for (const char* file : {"Corvane.mdl", "Tessick.mdl", "Ulgrim.mdl"}) {
        const Model& model = Get(file);
        const auto& poses = std::string(file) == "Ulgrim.mdl" ? monsterPoses : humanPoses;
        // The eye positions are for a single model at the origin; they are shifted below to suit
        // the row of poses.
        for (const auto& [view, eye] : std::vector<std::pair<std::string, Point3>>{{"front", {-100, 180, 760}}, {"side", {760, 180, 160}}, {"back", {-100, 180, -760}}}) {
            ModelPicture picture(1600, 560);
            picture.Clear(90, 110, 140);
            const float spacing = 110;
            // Half the length of the row: ten poses span 990, so the middle is 495; the monster's
            // eight give 385.
            const float middle = spacing * static_cast<float>(poses.size() - 1) / 2;
            // Seen from the side, a row along x would stand one behind the other, so there the
            // poses are laid out along z.
            const bool side = view == "side";
            // Eye and target move by the same amount, which centres the row without changing the
            // viewing angle.
            picture.LookAt({eye[0] + (side ? 0 : middle), eye[1], eye[2] + (side ? middle : 0)},
                           {side ? 0 : middle, 70, side ? middle : 0}, 30);
            for (std::size_t i = 0; i < poses.size(); ++i)
                {
                const float offset = spacing * static_cast<float>(i);
                picture.Draw(model, Pose(model, poses[i].first, poses[i].second), {side ? 0 : offset, 0, side ? offset : 0});
            }
            // Guards against an empty or nearly empty picture: 20000 is about 2% of its 896000
            // pixels.
            EXPECT_GT(picture.CoveredPixels(), 20000) << file;
            // Drops the extension and adds the view, so Corvane.mdl seen from the front becomes
            // Corvane_front.png and no view overwrites another.
            const std::string name = std::string(file).substr(0, std::string(file).find('.')) + "_" + view + ".png";
            EXPECT_TRUE(picture.SavePng(ArtefactFolder("models") / name));
        }
    }
}

}  // namespace
