#pragma once

#include "scene/BrainBase.h"
#include "scene/ControlIds.h"

// A brain that never commands anything.
class IdleBrain : public BrainBase {
public:
    std::int32_t Decide(Entity* entity) override
    {
        (void)entity;
        return Command::None;
    }
    ~IdleBrain() override = default;
};
