#pragma once

#include "scene/FighterActionController.h"

// The enemy fighters, driven by a brain's commands; one controller serves them all in turn.
// The same actions as the player's, without the air spin.
class CommandedFighterController final : public FighterActionController {
public:
    CommandedFighterController() : FighterActionController(false) {}
    ~CommandedFighterController() override = default;

    void MapCommand(std::int32_t command) override;
};
