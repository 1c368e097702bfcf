#pragma once

#include <cstdint>

// What an entity is; stored in every entity and tested by the game flow.
using EntityKind = std::int32_t;

namespace Kind {
inline constexpr EntityKind None = -1;  // the camera body
inline constexpr EntityKind Map = 0;
inline constexpr EntityKind Player = 2;
inline constexpr EntityKind Enemy = 3;
inline constexpr EntityKind Monster = 4;
inline constexpr EntityKind Door = 5;
inline constexpr EntityKind Opening = 6;
inline constexpr EntityKind SceneOne = 7;
}  // namespace Kind

// What an entity is doing; the key of its state and cue tables.
using ActionId = std::int32_t;

namespace Action {
inline constexpr ActionId None = -1;
inline constexpr ActionId Walk = 0;  // held
inline constexpr ActionId LeftHand = 1;
inline constexpr ActionId RightHand = 2;
inline constexpr ActionId Kick = 3;
inline constexpr ActionId Jump = 4;
inline constexpr ActionId JumpKick = 5;
inline constexpr ActionId UniqueSkill = 6;
inline constexpr ActionId Climb = 7;  // held
inline constexpr ActionId Roar = 8;
inline constexpr ActionId Scare = 9;
inline constexpr ActionId FirstHit = 10;
inline constexpr ActionId SecondHit = 11;
inline constexpr ActionId ThirdHit = 12;
inline constexpr ActionId KnockedDown = 13;
inline constexpr ActionId Land = 14;
inline constexpr ActionId LandAndDie = 15;
inline constexpr ActionId LieDead = 16;
inline constexpr ActionId GetUp = 17;
inline constexpr ActionId Fall = 18;
inline constexpr ActionId DoorOpen = 100;
inline constexpr ActionId DoorClose = 101;
inline constexpr ActionId FirstOpeningShot = 102;  // to 106
inline constexpr ActionId FirstSceneOneShot = 107;  // to 115
}  // namespace Action
