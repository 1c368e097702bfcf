#pragma once

#include <cstdint>

#include "render/ObjectMap.h"

// Keys of the mission's model map.
using ModelKey = std::int32_t;
namespace ModelKeys {
inline constexpr ModelKey Map = 0;
inline constexpr ModelKey Player = 2;
inline constexpr ModelKey Enemy = 3;
inline constexpr ModelKey Monster = 4;
inline constexpr ModelKey Opening = 6;
inline constexpr ModelKey SceneOne = 7;
}  // namespace ModelKeys

// Keys of the object map and the controller map.
namespace ObjectKeys {
inline constexpr ObjectKey Opening = 0;
inline constexpr ObjectKey SceneOne = 1;
inline constexpr ObjectKey Map = 2;
inline constexpr ObjectKey Player = 3;
inline constexpr ObjectKey FirstEnemy = 4;  // to 8
inline constexpr ObjectKey LastEnemy = 8;
inline constexpr ObjectKey Monster = 9;
inline constexpr ObjectKey FirstDoor = 10;
inline constexpr ObjectKey SecondDoor = 11;
}  // namespace ObjectKeys

// The sound effects the action states' cues name.
using SoundId = std::int32_t;
namespace Sounds {
inline constexpr SoundId PlayerHand = 0;
inline constexpr SoundId PlayerKick = 1;
inline constexpr SoundId PlayerJumpKick = 2;
inline constexpr SoundId LightHit = 3;
inline constexpr SoundId HeavyHit = 4;
inline constexpr SoundId KnockedDown = 5;
inline constexpr SoundId EnemyDown = 6;
inline constexpr SoundId PlayerDown = 7;
inline constexpr SoundId Door = 8;
inline constexpr SoundId UniqueSkill = 9;
}  // namespace Sounds

// The music tracks.
using MusicId = std::int32_t;
namespace Tracks {
inline constexpr MusicId Opening = 2;
inline constexpr MusicId SceneOne = 3;
inline constexpr MusicId MissionTitle = 4;
inline constexpr MusicId Gameplay = 5;
inline constexpr MusicId Ending = 6;
}  // namespace Tracks
