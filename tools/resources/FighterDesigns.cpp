// The three fighters' bodies: one humanoid build, scaled and dressed per character.
#include <string>
#include <utility>

#include "tools/resources/FighterModels.h"

namespace {

// The measurements in this file are for height and width 1 and are multiplied by these two scales.
// The hair colour matters even for a bald monster: its fangs, horns and claws are made with it.
struct FighterLook {
    std::string textureName;
    float height = 1;  // scale of every y
    float width = 1;   // scale of every x and z
    Rgb skin, shirt, pants, gloves, boots, hair, belt;
    Rgb eyes{250, 250, 245}, pupils{30, 30, 40}, mouth{120, 40, 40}, brows{40, 30, 25};
    bool bald = false;
    bool monster = false;
};

// Row indices in the atlas, in the same order as the AddMaterial calls that fill them.
struct Materials {
    int skin, shirt, pants, gloves, boots, hair, belt, eyes;
};

// Joint positions in the order of FighterBone, scaled like the rings in Part so that limbs keep
// turning about their joints. With height 1.05 and width 1.4, the left shoulder at (16, 98) moves
// to (22.4, 102.9).
FighterFrame RestFrame(const FighterLook& look)
{
    const Vec3 base[FighterBoneCount] = {{0, 60, 0},   {0, 70, 0},    {0, 101, 0},   {16, 98, 0},
                                         {16, 77, 0},  {-16, 98, 0},  {-16, 77, 0},  {7.5f, 57, 0},
                                         {7.5f, 31, 0}, {-7.5f, 57, 0}, {-7.5f, 31, 0}};
    FighterFrame frame;
    for (int bone = 0; bone < FighterBoneCount; ++bone) {
        const Vec3 p = base[bone];
        frame.rest[static_cast<std::size_t>(bone)] = {p.x * look.width, p.y * look.height, p.z * look.width};
    }
    return frame;
}

// Scales the rings and nothing else: an apex offset or picture box set on the result afterwards
// has to be scaled by the caller.
BodyPart Part(const FighterLook& look, int bone, int material, int sides, std::initializer_list<Ring> rings)
{
    BodyPart part;
    part.bone = bone;
    part.material = material;
    part.sides = sides;
    for (Ring ring : rings) {
        ring.y *= look.height;
        ring.rx *= look.width;
        ring.rz *= look.width;
        ring.cx *= look.width;
        ring.cz *= look.width;
        part.rings.push_back(ring);
    }
    return part;
}

// rightBone may equal the left part's bone, as for horns and fangs, where both sides follow the
// head.
void AddPair(ModelData& model, const FighterAtlas& atlas, const BodyPart& left, int rightBone)
{
    AddBodyPart(model, atlas, left);
    AddBodyPart(model, atlas, MirroredPart(left, rightBone));
}

// Paints from back to front: skin, hair line, eyes, pupils, brows, nose, mouth, teeth. Moving a
// step earlier could let a later one cover it.
void DrawFace(FighterAtlas& atlas, const FighterLook& look)
{
    atlas.PictureRect(0, 0, FighterAtlas::PictureSize, FighterAtlas::PictureSize, look.skin);
    if (!look.bald)
        atlas.PictureRect(0, 0, FighterAtlas::PictureSize, 8, look.hair);
    // A darker skin tone, cut to whole numbers: a channel of 232 becomes 185.
    const Rgb nose{static_cast<std::uint8_t>(look.skin.r * 0.8f), static_cast<std::uint8_t>(look.skin.g * 0.8f),
                   static_cast<std::uint8_t>(look.skin.b * 0.8f)};
    for (float side : {-1.0f, 1.0f}) {
        // The eyes are centred at 9.8 and 22.2, evenly about the middle at 16; the pupils sit
        // another 0.4 outwards.
        const float x = 16 + side * 6.2f;
        atlas.PictureEllipse(x, 16, look.monster ? 3.0f : 2.6f, look.monster ? 1.6f : 1.9f, look.eyes);
        atlas.PictureEllipse(x + side * 0.4f, 16.2f, 1.1f, 1.3f, look.pupils);
        // Brows slant down towards the nose: a determined look.
        for (int i = 0; i < 5; ++i)
            atlas.PictureRect(static_cast<int>(x - 2.5f + i), 12 + (side < 0 ? i / 2 : 2 - i / 2),
                              static_cast<int>(x - 1.5f + i), 13 + (side < 0 ? i / 2 : 2 - i / 2), look.brows);
    }
    atlas.PictureRect(15, 18, 17, 22, nose);
    if (look.monster) {
        atlas.PictureEllipse(16, 26, 6.5f, 3.2f, look.mouth);
        // One-texel teeth in columns 11, 14, 17 and 20, painted after the mouth so that they show
        // on top of its upper edge.
        for (float x : {11.5f, 14.5f, 17.5f, 20.5f})
            atlas.PictureRect(static_cast<int>(x), 23, static_cast<int>(x) + 1, 26, {245, 240, 220});
    } else {
        atlas.PictureRect(12, 25, 20, 27, look.mouth);
    }
}

// The parts must be in the model before the animations are added, because grounded poses are
// measured on its vertices. Neighbouring parts overlap at the joints, so that bending a limb does
// not open a gap between them.
ModelData BuildHumanoid(const FighterLook& look, KickStyle kick, bool uniqueSkill)
{
    ModelData model;
    FighterAtlas atlas;
    // A braced list is evaluated from left to right, so skin gets row 0 and eyes row 7, half of
    // the atlas's 16.
    const Materials m{atlas.AddMaterial(look.skin),  atlas.AddMaterial(look.shirt), atlas.AddMaterial(look.pants),
                      atlas.AddMaterial(look.gloves), atlas.AddMaterial(look.boots), atlas.AddMaterial(look.hair),
                      atlas.AddMaterial(look.belt),  atlas.AddMaterial(look.eyes)};
    DrawFace(atlas, look);
    const FighterFrame frame = RestFrame(look);
    AddFighterBones(model, frame);

    AddBodyPart(model, atlas, Part(look, Hips, m.pants, 8, {{53, 10.5f, 7}, {60, 11.5f, 7.5f}, {69, 10.5f, 7}}));
    // Slightly wider than the trousers beneath, 11.3 against about 10.9 at y 65.5, so that it
    // shows outside them.
    AddBodyPart(model, atlas, Part(look, Hips, m.belt, 8, {{65.5f, 11.3f, 7.8f}, {69.5f, 11.1f, 7.6f}}));
    AddBodyPart(model, atlas,
                Part(look, Chest, m.shirt, 8,
                     {{68, 10.3f, 6.8f}, {80, 12, 7.8f}, {92, 14.5f, 8.5f}, {99, 14, 8}, {103, 8, 5.5f}}));
    // The neck runs from inside the chest, which ends at 103, up into the head, which starts at
    // 103.5. It follows the head bone.
    AddBodyPart(model, atlas, Part(look, Head, m.skin, 6, {{99, 3.6f, 3.6f}, {107, 3.4f, 3.4f}}));
    BodyPart head = Part(look, Head, m.skin, 8,
                         {{103.5f, 4.5f, 5, 0, 0.5f},
                          {106, 7, 7.5f, 0, 0.8f},
                          {111, 7.8f, 8.6f, 0, 0.6f},
                          {116, 7.4f, 8.2f},
                          {119.5f, 5.4f, 6.2f},
                          {121.5f, 2.5f, 3}});
    head.picture = true;
    // Matches the head's widest radius and its height from chin to crown, so the picture covers
    // the head once. It is scaled here because Part does not see it.
    const float box[4] = {-7.8f * look.width, 7.8f * look.width, 103.5f * look.height, 121.5f * look.height};
    std::copy(box, box + 4, head.pictureBox);
    AddBodyPart(model, atlas, head);
    // A shell a little larger than the head and set back in z. At 111.5 its front reaches 7.5
    // while the head nearby reaches 9.2, leaving the face free; near the top it lies outside the
    // head and covers it.
    if (!look.bald)
        AddBodyPart(model, atlas,
                    Part(look, Head, m.hair, 8,
                         {{111.5f, 8.3f, 9.1f, 0, -1.6f}, {116.5f, 7.9f, 8.7f, 0, -0.6f}, {120, 5.9f, 6.7f}, {122.3f, 2.8f, 3.4f}}));
    if (look.monster) {
        // A muzzle with fangs and glowing eyes, so that the monster reads side-on as well.
        BodyPart muzzle = Part(look, Head, m.skin, 8, {{103.5f, 4.6f, 3.2f, 0, 7.2f}, {107, 5, 3.6f, 0, 7.6f}, {110, 4.4f, 3, 0, 7.2f}});
        muzzle.picture = true;
        // Sharing the head's box keeps the picture continuous across both parts: the mouth painted
        // around row 26 falls near y 107, which is on the muzzle.
        std::copy(box, box + 4, muzzle.pictureBox);
        AddBodyPart(model, atlas, muzzle);
        BodyPart fang = Part(look, Head, m.hair, 4, {{103.8f, 0.7f, 0.7f, 2.2f, 9.6f}, {105, 0.8f, 0.8f, 2.2f, 9.6f}});
        // A negative offset pulls the lower cap down to a point, here from 103.8 to 100.3 before
        // scaling.
        fang.bottomApex = -3.5f * look.height;
        AddPair(model, atlas, fang, Head);
        AddPair(model, atlas, Part(look, Head, m.eyes, 6, {{112.6f, 1.5f, 1.1f, 3.4f, 8.9f}, {114.4f, 1.5f, 1.1f, 3.4f, 8.9f}}), Head);
        // The ring centres move outwards from 6.5 to 11 while the radii shrink, which bends the
        // horn away from the head; the apex ends it in a point.
        BodyPart horn = Part(look, Head, m.hair, 6,
                             {{112, 1.9f, 1.9f, 6.5f, 1}, {116.5f, 1.5f, 1.5f, 9.5f, 0.5f}, {120, 1, 1, 11, 0}});
        horn.topApex = 4 * look.height;
        AddPair(model, atlas, horn, Head);
    }

    // Reaches just past the shoulder joint at 98 and the elbow at 77, where the forearm's top at
    // 78 overlaps it.
    AddPair(model, atlas, Part(look, LeftUpperArm, m.shirt, 6, {{76.5f, 3.6f, 3.6f, 16}, {89, 4.3f, 4.3f, 16}, {99.5f, 4.8f, 4.8f, 15.5f}}),
            RightUpperArm);
    AddPair(model, atlas, Part(look, LeftForearm, m.skin, 6, {{60, 3, 3, 16}, {78, 3.5f, 3.5f, 16}}), RightForearm);
    // There is no hand bone, so the glove follows the forearm and encloses its lower end at 60.
    AddPair(model, atlas, Part(look, LeftForearm, m.gloves, 6, {{51, 3.4f, 3.9f, 16}, {56, 4.2f, 4.6f, 16}, {61, 3.8f, 4.2f, 16}}),
            RightForearm);
    if (look.monster)
        for (float dx : {-2.2f, 0.0f, 2.2f}) {
            // Three claws side by side at x 13.8, 16 and 18.2. Their points reach 47 before
            // scaling, below the glove's end at 51.
            BodyPart claw = Part(look, LeftForearm, m.hair, 4, {{52, 0.9f, 0.9f, 16 + dx, 2.5f}, {55, 1, 1, 16 + dx, 2.5f}});
            claw.bottomApex = -5 * look.height;
            AddPair(model, atlas, claw, RightForearm);
        }
    AddPair(model, atlas, Part(look, LeftThigh, m.pants, 8, {{30, 4.8f, 5, 7.5f}, {45, 5.8f, 6, 7.6f}, {59, 6.3f, 6.5f, 7.2f}}),
            RightThigh);
    AddPair(model, atlas, Part(look, LeftShin, m.pants, 8, {{8, 3.6f, 3.8f, 7.5f}, {20, 4.3f, 4.6f, 7.5f}, {32, 4.7f, 4.9f, 7.5f}}),
            RightShin);
    // The boot follows the shin, as there is no foot bone. Its lowest ring is shifted forward by
    // 3.5, so the toes reach z 11 and the heel -4, and its sole lies at y 0, the ground of the
    // rest pose.
    AddPair(model, atlas,
            Part(look, LeftShin, m.boots, 8, {{0, 4.4f, 7.5f, 7.5f, 3.5f}, {4.5f, 4.5f, 6.5f, 7.5f, 2.5f}, {10, 4.1f, 4.4f, 7.5f, 0.3f}}),
            RightShin);

    model.AddTexture(look.textureName, FighterAtlas::Size, FighterAtlas::Size, atlas.Texture(look.textureName).pixels);
    if (look.monster)
        AddMonsterAnimations(model, frame);
    else
        AddHumanoidAnimations(model, frame, kick, uniqueSkill);
    return model;
}

}  // namespace

// Keeps the default scale and face colours, and is the one fighter built with the unique skill.
ModelData BuildCorvane()
{
    FighterLook look;
    look.textureName = "corvane_body";
    look.skin = {232, 184, 150};
    look.shirt = {40, 90, 190};
    look.pants = {235, 235, 240};
    look.gloves = {200, 30, 30};
    look.boots = {60, 40, 30};
    look.hair = {70, 40, 20};
    look.belt = {20, 20, 25};
    return BuildHumanoid(look, KickStyle::Back, true);
}

// Differs in build by width alone: the shoulders move from 16 to 17.28 while the heights stay as
// they are.
ModelData BuildTessick()
{
    FighterLook look;
    look.textureName = "tessick_body";
    look.width = 1.08f;
    look.skin = {170, 160, 120};
    look.shirt = {130, 30, 35};
    look.pants = {45, 45, 50};
    look.gloves = {90, 60, 40};
    look.boots = {35, 30, 30};
    look.hair = {25, 25, 25};
    look.belt = {150, 120, 40};
    look.brows = {20, 20, 20};
    return BuildHumanoid(look, KickStyle::Front, false);
}

// As monster is set, BuildHumanoid uses the monster's animations and ignores the kick style and
// skill arguments passed here. Being bald drops the hair shell and the painted hair line.
ModelData BuildUlgrim()
{
    FighterLook look;
    look.textureName = "ulgrim_hide";
    look.height = 1.05f;
    look.width = 1.4f;
    look.skin = {120, 50, 95};
    look.shirt = {100, 40, 80};
    look.pants = {60, 40, 30};
    look.gloves = {95, 35, 70};
    look.boots = {70, 30, 55};
    look.hair = {235, 225, 190};
    look.belt = {40, 30, 25};
    look.eyes = {255, 220, 40};
    look.pupils = {200, 40, 0};
    look.mouth = {50, 10, 20};
    look.brows = {50, 15, 35};
    look.bald = true;
    look.monster = true;
    return BuildHumanoid(look, KickStyle::Front, false);
}
