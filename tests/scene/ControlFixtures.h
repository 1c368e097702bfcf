#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "scene/BrainBase.h"
#include "scene/BrainMath.h"
#include "scene/InputDevice.h"

// A keyboard whose held keys a test sets. With `everyCodeDown` it reports every code as down,
// unbound ones included.
class FakeKeys : public InputDevice {
public:
    void Hold(std::vector<std::int32_t> codes) { held = std::move(codes); }
    void GetKeys(const std::int32_t* codes, std::int32_t count, std::uint8_t* out) override
    {
        for (std::int32_t i = 0; i < count; ++i)
            out[i] = (everyCodeDown || std::count(held.begin(), held.end(), codes[i]) > 0) ? 1 : 0;
    }

    bool everyCodeDown = false;

private:
    std::vector<std::int32_t> held;
};

// A brain that answers a set command and remembers whom it decided for.
class ScriptedBrain : public BrainBase {
public:
    std::int32_t Decide(Entity* entity) override
    {
        decidedFor.push_back(entity);
        return command;
    }

    std::int32_t command = 0;
    std::vector<Entity*> decidedFor;
};

// Replaces the random source for its lifetime with values given in turn (repeating the last).
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<std::int32_t> values) : values(std::move(values))
    {
        SetRandomSource(this);
    }
    ~ScriptedRandom() override { SetRandomSource(nullptr); }
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    std::int32_t Next() override
    {
        ++draws;
        const std::size_t at = std::min(next, values.size() - 1);
        ++next;
        return values[at];
    }

    int draws = 0;

private:
    std::vector<std::int32_t> values;
    std::size_t next = 0;
};
