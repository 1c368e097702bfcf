#pragma once

#include "model/ModelData.h"
#include "tools/resources/FighterBody.h"

// The three generated fighters: the player, the enemies' model and the monster.
ModelData BuildCorvane();
ModelData BuildTessick();
ModelData BuildUlgrim();

// The key poses of the humanoid fighters and of the monster, by animation.
enum class KickStyle { Back, Front };
void AddHumanoidAnimations(ModelData& model, const FighterFrame& frame, KickStyle kick, bool uniqueSkill);
void AddMonsterAnimations(ModelData& model, const FighterFrame& frame);
