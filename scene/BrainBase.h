#pragma once

#include <cstdint>

class Entity;

// The command source of a command-driven controller: one command per entity and frame.
class BrainBase {
public:
    // The interface has no opinion: -1.
    virtual std::int32_t Decide(Entity* entity)
    {
        (void)entity;
        return -1;
    }
    virtual ~BrainBase() = default;
};
