// Key poses: each animation's key frames, by the pose they show.
#include <initializer_list>
#include <string>
#include <vector>

#include "tools/resources/FighterModels.h"

namespace {

// Both arms in the same pose, mirrored: turns of the left side given.
FighterPose& Arms(FighterPose& pose, Vec3 upper, Vec3 fore)
{
    pose.Set(LeftUpperArm, upper.x, upper.y, upper.z).Set(LeftForearm, fore.x, fore.y, fore.z);
    // The right side negates y and z, by the same rule as Mirrored, so the arms match across the
    // body.
    return pose.Set(RightUpperArm, upper.x, -upper.y, -upper.z).Set(RightForearm, fore.x, -fore.y, -fore.z);
}

// Shows the signs used throughout: a negative x turn swings a hanging limb forward and a positive
// one back, while the chest, which points up from its joint, leans forward on a positive x.
// Positive z moves a left limb outwards. The elbows bend with negative x and the knees with
// positive x.
FighterPose Guard()
{
    FighterPose pose;
    Arms(pose, {-30, -15, 10}, {-95, 0, 0});
    pose.Set(LeftThigh, -6, 0, 2).Set(RightThigh, 6, 0, -2).Set(LeftShin, 8, 0, 0).Set(RightShin, 8, 0, 0);
    return pose;
}

// Starts from Guard and replaces whole turns, since Set does not add to the old value; the
// forearms stay as Guard left them. The left leg and right arm go forward together, and Mirrored
// gives the opposite step.
FighterPose Stride()
{
    FighterPose pose = Guard();
    pose.Set(Chest, 4, -6, 0);
    pose.Set(LeftThigh, -28, 0, 2).Set(LeftShin, 12, 0, 0).Set(RightThigh, 22, 0, -2).Set(RightShin, 30, 0, 0);
    pose.Set(RightUpperArm, -45, 15, -10).Set(LeftUpperArm, -15, -15, 10);
    return pose;
}

// phase picks a column of the tables and must be 0, 1 or 2. Over the phases the chest swings from
// -15 to 25 degrees, bringing the right shoulder forward, while the elbow opens from -110 to -4.
FighterPose RightPunch(int phase)
{
    FighterPose pose = Stride();
    pose.Set(RightUpperArm, 0, 0, 0);
    const float chest[3] = {-15, 8, 25};
    const Vec3 upper[3] = {{-40, 0, -8}, {-75, 8, -4}, {-88, 14, 0}};
    const float fore[3] = {-110, -45, -4};
    pose.Set(Chest, 4, chest[phase], 0)
        .Set(RightUpperArm, upper[phase].x, upper[phase].y, upper[phase].z)
        .Set(RightForearm, fore[phase], 0, 0)
        .Set(LeftUpperArm, -35, -20, 12)
        .Set(LeftForearm, -105, 0, 0)
        .Set(Head, 0, -chest[phase] * 0.6f, 0);
    return pose;
}

// The knee rises first and the shin follows. Thigh and shin add up to 25, -43 and -94 degrees from
// hanging, so the lower leg starts slightly back and ends about level in front.
FighterPose FrontKick(int phase)
{
    FighterPose pose = Guard();
    const float thigh[3] = {-75, -88, -98};
    const float shin[3] = {100, 45, 4};
    pose.Set(Chest, phase == 2 ? -16 : -8, 0, 0)
        .Set(RightThigh, thigh[phase], 0, -3)
        .Set(RightShin, shin[phase], 0, 0)
        .Set(LeftThigh, -4, 0, 4)
        .Set(LeftShin, 12, 0, 0);
    return pose;
}

// The leg goes behind the body: the thigh passes from -60 to 95 while the chest leans forward to
// 55. The head tilts back by 0.7 of the lean, leaving about 16 degrees at the end.
FighterPose BackKick(int phase)
{
    FighterPose pose = Guard();
    const float lean[3] = {22, 42, 55};
    const float thigh[3] = {-60, 35, 95};
    const float shin[3] = {105, 70, 6};
    pose.Set(Chest, lean[phase], 0, 0)
        .Set(Head, -lean[phase] * 0.7f, 0, 0)
        .Set(RightThigh, thigh[phase], 0, -4)
        .Set(RightShin, shin[phase], 0, 0)
        .Set(LeftThigh, -12, 0, 4)
        .Set(LeftShin, 14, 0, 0);
    Arms(pose, {-55, -10, 18}, {-60, 0, 0});
    return pose;
}

// Not grounded, so the hips stay at their rest height and folding the legs lifts the feet off the
// floor.
FighterPose Tuck()
{
    FighterPose pose;
    pose.grounded = false;
    Arms(pose, {-60, -10, 22}, {-70, 0, 0});
    pose.Set(Chest, 10, 0, 0).Set(LeftThigh, -78, 0, 6).Set(RightThigh, -64, 0, -6);
    pose.Set(LeftShin, 112, 0, 0).Set(RightShin, 100, 0, 0);
    return pose;
}

// The right leg is held almost straight in front with the left folded under, and the right arm
// swings back against the kick.
FighterPose JumpKick()
{
    FighterPose pose;
    pose.grounded = false;
    pose.Set(Chest, -14, 10, 0).Set(RightThigh, -88, 0, -4).Set(RightShin, 2, 0, 0);
    pose.Set(LeftThigh, -40, 0, 6).Set(LeftShin, 105, 0, 0);
    pose.Set(LeftUpperArm, -45, -15, 20).Set(LeftForearm, -80, 0, 0);
    pose.Set(RightUpperArm, 35, 0, -30).Set(RightForearm, -20, 0, 0);
    return pose;
}

// Grounded by default, so the bent legs lower the hips instead of lifting the feet.
FighterPose LandingCrouch()
{
    FighterPose pose;
    Arms(pose, {-35, -10, 25}, {-60, 0, 0});
    pose.Set(Chest, 22, 0, 0).Set(Head, -15, 0, 0);
    pose.Set(LeftThigh, -58, 0, 8).Set(RightThigh, -58, 0, -8).Set(LeftShin, 100, 0, 0).Set(RightShin, 100, 0, 0);
    return pose;
}

FighterPose Climb()
{
    FighterPose pose;
    pose.grounded = false;
    pose.Set(Chest, 6, 0, 0).Set(Head, -12, 0, 0);
    // Hands forward on the rungs of a ladder about 30 in front: one high, one at the chest.
    pose.Set(LeftUpperArm, -140, 0, 4).Set(LeftForearm, -10, 0, 0);
    pose.Set(RightUpperArm, -60, 0, -4).Set(RightForearm, -80, 0, 0);
    // The left leg is drawn up on the side of the high hand while the right hangs nearly straight;
    // the mirrored pose swaps both, which makes the second climbing frame.
    pose.Set(LeftThigh, -72, 0, 4).Set(LeftShin, 85, 0, 0);
    pose.Set(RightThigh, -12, 0, -4).Set(RightShin, 18, 0, 0);
    return pose;
}

// Built on Tuck, so it is airborne too and keeps its folded legs; the chest and arms are replaced.
FighterPose SkillGather()
{
    FighterPose pose = Tuck();
    pose.Set(Chest, 25, 0, 0);
    Arms(pose, {-75, -45, 5}, {-85, 0, 0});
    return pose;
}

FighterPose SkillSpin()
{
    FighterPose pose;
    pose.grounded = false;
    // A z turn of 92 brings the hanging arms straight out to the sides, just above level.
    Arms(pose, {0, 0, 92}, {0, 0, 4});
    pose.Set(RightThigh, -10, 0, -72).Set(RightShin, 4, 0, 0);
    pose.Set(LeftThigh, -42, 0, 6).Set(LeftShin, 75, 0, 0).Set(Head, 0, 20, 0);
    return pose;
}

// Five poses in playing order, which the caller picks out by index. The first three and the last
// are grounded; the fourth is in the air.
std::vector<FighterPose> Beaten()
{
    FighterPose recoil;
    recoil.Set(Chest, -18, 6, 0).Set(Head, -22, 0, 0);
    Arms(recoil, {-20, 0, 28}, {-45, 0, 0});
    recoil.Set(LeftThigh, -10, 0, 3).Set(RightThigh, 12, 0, -3).Set(LeftShin, 10, 0, 0).Set(RightShin, 18, 0, 0);

    FighterPose reel;
    reel.Set(Chest, -34, -8, 0).Set(Head, -25, 0, 0);
    Arms(reel, {-40, 0, 62}, {-30, 0, 0});
    reel.Set(LeftThigh, -38, 0, 5).Set(LeftShin, 45, 0, 0).Set(RightThigh, 14, 0, -3).Set(RightShin, 20, 0, 0);

    FighterPose doubled;
    doubled.Set(Chest, 42, 0, 0).Set(Head, 12, 0, 0);
    Arms(doubled, {-38, 22, 6}, {-80, 0, 0});
    doubled.Set(LeftThigh, -28, 0, 4).Set(RightThigh, -22, 0, -4).Set(LeftShin, 42, 0, 0).Set(RightShin, 36, 0, 0);

    FighterPose thrown;
    thrown.grounded = false;
    // The lift counts here because the pose is not grounded; in a grounded one its height would be
    // cancelled.
    thrown.lift = {0, 12, 0};
    thrown.turn = {-55, 0, 0};
    thrown.Set(Head, 18, 0, 0);
    Arms(thrown, {-150, 0, 32}, {-20, 0, 0});
    thrown.Set(LeftThigh, -62, 0, 6).Set(RightThigh, -48, 0, -6).Set(LeftShin, 45, 0, 0).Set(RightShin, 30, 0, 0);

    FighterPose lying;
    // Tips the whole body onto its back, face up with the head towards -z. Grounding then rests
    // its lowest point on the floor, so no lift has to be worked out.
    lying.turn = {-90, 0, 0};
    lying.Set(Head, -8, 25, 0);
    Arms(lying, {0, 0, 70}, {-20, 0, 0});
    lying.Set(LeftThigh, -38, 0, 8).Set(LeftShin, 65, 0, 0).Set(RightThigh, -4, 0, -6).Set(RightShin, 4, 0, 0);
    return {recoil, reel, doubled, thrown, lying};
}

// The frames keep the order of the list. The model must already have its body, since PoseKeyframe
// measures the vertices for grounded poses.
void AddAnimation(ModelData& model, const FighterFrame& frame, std::string name,
                  std::initializer_list<FighterPose> poses)
{
    std::vector<KeyframeData> keyframes;
    for (const FighterPose& pose : poses)
        keyframes.push_back(PoseKeyframe(model, frame, pose));
    model.AddAnimation(std::move(name), std::move(keyframes));
}

// The monster's stances: hunched, arms hanging wide.
FighterPose Hulk()
{
    FighterPose pose;
    // The head tilts back by about as much as the chest leans forward, so the monster looks ahead
    // from its hunch.
    pose.Set(Chest, 16, 0, 0).Set(Head, -18, 0, 0);
    Arms(pose, {-15, 0, 18}, {-25, 0, 0});
    pose.Set(LeftThigh, -12, 0, 6).Set(RightThigh, -12, 0, -6).Set(LeftShin, 18, 0, 0).Set(RightShin, 18, 0, 0);
    return pose;
}

// A heavier counterpart of Stride: left leg and right arm forward, with the head and forearms kept
// from Hulk. Its mirror image is the other step.
FighterPose Stomp()
{
    FighterPose pose = Hulk();
    pose.Set(Chest, 18, -9, 4).Set(LeftThigh, -34, 0, 6).Set(LeftShin, 14, 0, 0);
    pose.Set(RightThigh, 18, 0, -6).Set(RightShin, 28, 0, 0);
    pose.Set(RightUpperArm, -38, 10, -18).Set(LeftUpperArm, 12, -10, 18);
    return pose;
}

}  // namespace

void AddHumanoidAnimations(ModelData& model, const FighterFrame& frame, KickStyle kick, bool uniqueSkill)
{
    const FighterPose stride = Stride();
    AddAnimation(model, frame, "walk", {Guard(), stride, Mirrored(stride)});
    AddAnimation(model, frame, "climb", {Climb(), Mirrored(Climb())});
    AddAnimation(model, frame, "right hand beat", {RightPunch(0), RightPunch(1), RightPunch(2)});
    // Mirrors the right punch rather than listing its own angles, so a change to RightPunch
    // reaches both hands.
    AddAnimation(model, frame, "left hand beat",
                 {Mirrored(RightPunch(0)), Mirrored(RightPunch(1)), Mirrored(RightPunch(2))});
    if (kick == KickStyle::Back)
        AddAnimation(model, frame, "kick", {BackKick(0), BackKick(1), BackKick(2)});
    else
        AddAnimation(model, frame, "kick", {FrontKick(0), FrontKick(1), FrontKick(2)});
    // The first two poses are airborne and the last is grounded, so the hips drop into the crouch
    // at the end.
    AddAnimation(model, frame, "jump", {Tuck(), JumpKick(), LandingCrouch()});
    // Without the skill, the beaten animation is the seventh one added instead of the eighth, so
    // its position differs between fighters while its name does not.
    if (uniqueSkill)
        AddAnimation(model, frame, "unique skill", {SkillGather(), SkillSpin()});
    const std::vector<FighterPose> beaten = Beaten();
    // Spelled out one by one because AddAnimation takes an initializer list, which a vector does
    // not convert to.
    AddAnimation(model, frame, "beaten", {beaten[0], beaten[1], beaten[2], beaten[3], beaten[4]});
}

// The ending's close-up sees the monster from its side: its raised arms go up and forward,
// clear of its head.
void AddMonsterAnimations(ModelData& model, const FighterFrame& frame)
{
    const FighterPose stomp = Stomp();
    AddAnimation(model, frame, "walk", {Hulk(), stomp, Mirrored(stomp)});

    // The roar starts bent forward with the elbows folded, then throws the chest and head back
    // with the arms wide. The later poses have grounded set by default as well, so the knees' bend
    // sets how low the body sinks.
    FighterPose gather;
    gather.Set(Chest, 30, 0, 0).Set(Head, 8, 0, 0);
    Arms(gather, {-30, -20, 12}, {-95, 0, 0});
    gather.Set(LeftThigh, -32, 0, 8).Set(RightThigh, -32, 0, -8).Set(LeftShin, 48, 0, 0).Set(RightShin, 48, 0, 0);
    FighterPose spread;
    spread.Set(Chest, -20, 0, 0).Set(Head, -32, 0, 0);
    Arms(spread, {-60, 0, 40}, {-30, 0, 0});
    spread.Set(LeftThigh, -6, 0, 14).Set(RightThigh, -6, 0, -14).Set(LeftShin, 10, 0, 0).Set(RightShin, 10, 0, 0);
    // Leans in again from the spread pose, the chest going from -20 to 26, while the head tilts
    // back by 28 and so stays about level.
    FighterPose lunge;
    lunge.Set(Chest, 26, 0, 0).Set(Head, -28, 0, 0);
    Arms(lunge, {-72, -10, 15}, {-22, 0, 0});
    lunge.Set(LeftThigh, -30, 0, 10).Set(RightThigh, -10, 0, -10).Set(LeftShin, 36, 0, 0).Set(RightShin, 18, 0, 0);
    // The upper arms turn 150 degrees from hanging, which points them mostly up and partly
    // forward, as the side view needs.
    FighterPose reach;
    reach.Set(Chest, -10, 0, 0).Set(Head, -40, 0, 0);
    Arms(reach, {-150, 0, 4}, {-120, 0, 0});
    reach.Set(LeftThigh, -4, 0, 12).Set(RightThigh, -4, 0, -12).Set(LeftShin, 6, 0, 0).Set(RightShin, 6, 0, 0);
    AddAnimation(model, frame, "roar", {gather, spread, lunge, reach});

    // A deep crouch with the upper arms drawn back by the positive x turn, ready to swing through
    // to -96 in the pounce.
    FighterPose windup;
    windup.Set(Chest, 36, 0, 0).Set(Head, -20, 0, 0);
    Arms(windup, {40, 0, 32}, {-25, 0, 0});
    windup.Set(LeftThigh, -46, 0, 8).Set(RightThigh, -46, 0, -8).Set(LeftShin, 72, 0, 0).Set(RightShin, 72, 0, 0);
    FighterPose pounce;
    pounce.Set(Chest, 20, 0, 0).Set(Head, -22, 0, 0);
    Arms(pounce, {-96, -8, 46}, {-10, 0, 0});
    // The legs part, left forward and right back, where the windup had them bent alike.
    pounce.Set(LeftThigh, -46, 0, 6).Set(LeftShin, 52, 0, 0).Set(RightThigh, 26, 0, -6).Set(RightShin, 12, 0, 0);
    AddAnimation(model, frame, "scare", {windup, pounce});
}
