/*
 * Numbers the classes the factory can make and sorts the numbers into groups with compile-time
 * tests. The tests compare against the first and last constants of a range, so a code's value
 * decides who destroys its object and whether it is a raw block; renumbering a code can move it to
 * another group. The constants sit in their own namespace so that they can share names with the
 * classes, as Code::Polygon does with Polygon.
 */
#pragma once

#include <cstdint>

// The class of every object the factory makes: 0-26 engine objects, 1000-1027 model and
// game objects. No other value names a class.
using TypeCode = std::uint16_t;

namespace Code {
inline constexpr TypeCode ViewWindow = 0;
inline constexpr TypeCode EngineThread = 1;
inline constexpr TypeCode CollisionWorld = 2;
inline constexpr TypeCode KeyboardDevice = 3;
inline constexpr TypeCode SoundSystem = 4;
inline constexpr TypeCode Mission = 5;
inline constexpr TypeCode MotionController = 6;
inline constexpr TypeCode ModelToolkit = 7;
inline constexpr TypeCode SkeletalAnimator = 8;
inline constexpr TypeCode TexturedRenderer = 9;
inline constexpr TypeCode CameraFollowBrain = 10;
inline constexpr TypeCode FreeMoveController = 11;
// Bytes to WordArrayC must stay consecutive, as IsRawBlock tests them as one range. They take a
// count and run no constructor.
inline constexpr TypeCode Bytes = 12;
inline constexpr TypeCode WordArrayA = 13;
inline constexpr TypeCode WordArrayB = 14;
inline constexpr TypeCode WordArrayC = 15;
inline constexpr TypeCode GLCamera = 16;
inline constexpr TypeCode CameraBody = 17;
inline constexpr TypeCode ActionState = 18;
// The name and index forms have separate codes because their argument structs differ: one starts
// with a string pointer, the other with an integer.
inline constexpr TypeCode ActionStepByName = 19;
inline constexpr TypeCode ActionStepByIndex = 20;
inline constexpr TypeCode StateSound = 21;
inline constexpr TypeCode MeshCollider = 22;
inline constexpr TypeCode BoxCollider = 23;
inline constexpr TypeCode LadderCollider = 24;
inline constexpr TypeCode SphereCollider = 25;
inline constexpr TypeCode PlayRunner = 26;

inline constexpr TypeCode ModelLoader = 1000;
inline constexpr TypeCode RecordFile = 1001;
inline constexpr TypeCode Model = 1002;
inline constexpr TypeCode Vertex = 1003;
inline constexpr TypeCode Face = 1004;
inline constexpr TypeCode Polygon = 1005;
inline constexpr TypeCode Edge = 1006;
inline constexpr TypeCode Skeleton = 1007;
inline constexpr TypeCode Bone = 1008;
inline constexpr TypeCode Animation = 1009;
inline constexpr TypeCode Keyframe = 1010;
inline constexpr TypeCode BoneKey = 1011;
inline constexpr TypeCode Joint = 1012;
inline constexpr TypeCode PolygonSwitch = 1013;
inline constexpr TypeCode PolygonVariant = 1014;
inline constexpr TypeCode Texture = 1015;
inline constexpr TypeCode SceneObject = 1016;
inline constexpr TypeCode PlayerActor = 1017;
inline constexpr TypeCode EnemyActor = 1018;
inline constexpr TypeCode MonsterActor = 1019;
inline constexpr TypeCode FighterController = 1020;
inline constexpr TypeCode CommandedFighterController = 1021;
inline constexpr TypeCode MeleeBrain = 1022;
inline constexpr TypeCode SplashRunner = 1023;
inline constexpr TypeCode OpeningRunner = 1024;
inline constexpr TypeCode SceneOneRunner = 1025;
inline constexpr TypeCode MissionTitleRunner = 1026;
inline constexpr TypeCode EndingRunner = 1027;
}  // namespace Code

// True for the codes of the table.
constexpr bool IsKnownTypeCode(TypeCode code)
{
    // The type is unsigned, so the first range needs no lower bound: 26 passes, 27 and 999 fail,
    // 1000 and 1027 pass, 1028 fails.
    return code <= Code::PlayRunner || (code >= Code::ModelLoader && code <= Code::EndingRunner);
}

// Codes the tracker destroys itself, even during the exit walk: 0-4, 6 and 12-25. The others
// (5, 7-11, 26, 1000-1027) are destroyed only through the factory.
constexpr bool IsTrackerDestroyed(TypeCode code)
{
    // Code 5 fails all three tests and so goes through the factory, 6 is matched singly, 25 closes
    // the last range and 26 lies just past it.
    return code <= Code::SoundSystem || code == Code::MotionController ||
           (code >= Code::Bytes && code <= Code::SphereCollider);
}

// Raw memory blocks: 12 counts bytes, 13-15 count 4-byte words.
constexpr bool IsRawBlock(TypeCode code)
{
    // The range ends before 16, GLCamera, which the tracker also destroys itself but which needs a
    // registered maker.
    return code >= Code::Bytes && code <= Code::WordArrayC;
}
