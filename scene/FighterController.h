#pragma once

#include "scene/FighterActionController.h"

// The player's fighter, always driven by its keys; a punch while jumping is the air spin.
class FighterController final : public FighterActionController {
public:
    FighterController() : FighterActionController(true) {}
    ~FighterController() override = default;

    void MapCommand(std::int32_t command) override { (void)command; }
};
