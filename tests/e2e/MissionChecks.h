#pragma once

#include <string>
#include <vector>

#include "tests/e2e/MissionLog.h"
#include "tests/e2e/RecordingSound.h"

// What a player would check of a whole run, read from the frames it drew and the sound calls
// it made. Each check answers the problems it found (none when it holds) and prints the
// figures it judged.
namespace MissionChecks {

using Problems = std::vector<std::string>;

// Every section in order, each ended by its own rule: a gameplay section with every enemy
// down and its clear condition met in its last frame.
Problems SectionsEndByTheirRules(const MissionLog& log);
// The player's centre is in the window in 95% of each gameplay section's frames, and once the
// follow camera has come to rest the view points at the player within 30 degrees.
Problems CameraKeepsThePlayerInView(const MissionLog& log);
// The player punches and kicks; every enemy is downed while the player strikes at it; each of
// the player's hand beat, kick, jump kick and unique skill takes an enemy's hit points, and
// each of the enemies' hand beat, kick and jump kick the player's, told by the attacker's
// action in the frames before the hit points fell; the player is hurt in at least three
// sections; in `standStillSection` it lost a life and the section was still cleared.
Problems TheFightIsReal(const MissionLog& log, int standStillSection);
// The fighters are posed by their actions: one lying dead stands less than half as high as
// one standing.
Problems FightersArePosed(const MissionLog& log);
// Each track starts (and stops) at its moment; effect sounds play where there are fights and
// doors.
Problems MusicAndEffectsPlay(const MissionLog& log, const std::vector<RecordingSound::Entry>& sound);
// The opening's shots and camera circle, scene one's nine pictures, the title's two legs.
Problems CutscenesAndTitlePlayInFull(const MissionLog& log);
// The ending's pan, close-up roars, orbit with its scare, glide back and closing texts.
Problems EndingPlaysInFull(const MissionLog& log);

}  // namespace MissionChecks
