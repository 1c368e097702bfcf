#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "physics/MotionController.h"
#include "scene/ActionState.h"
#include "scene/ActionStep.h"
#include "scene/Actor.h"

// The fighters' action states as the mission builds them (steps of reach and hold times in ms;
// the animations do not matter here). The tables own their records.
class FighterTables {
public:
    static constexpr int EndlessHoldMs = 276447232;

    void Build(EntityBody& body, bool withUniqueSkill)
    {
        struct Row {
            ActionId id;
            bool held;
            std::vector<std::pair<int, int>> steps;
        };
        const Row rows[] = {
            {0, true, {{100, 0}, {100, 0}, {100, 0}, {100, 0}}},
            {7, true, {{100, 0}, {100, 0}}},
            {2, false, {{30, 0}, {30, 0}, {30, 0}, {30, 0}}},
            {1, false, {{30, 0}, {30, 0}, {30, 0}, {30, 0}}},
            {3, false, {{30, 0}, {30, 0}, {30, 0}, {30, 0}}},
            {4, false, {{50, EndlessHoldMs}}},
            {5, false, {{50, EndlessHoldMs}}},
            {6, false, {{50, 50}, {50, EndlessHoldMs}}},
            {18, false, {{50, EndlessHoldMs}}},
            {14, false, {{50, 200}, {50, 0}}},
            {15, false, {{50, 100}, {50, EndlessHoldMs}}},
            {16, false, {{50, EndlessHoldMs}}},
            {17, false, {{50, 200}, {50, 0}}},
            {10, false, {{80, 250}, {80, 0}}},
            {11, false, {{80, 250}, {80, 0}}},
            {12, false, {{80, 300}, {80, 0}}},
            {13, false, {{50, EndlessHoldMs}}},
        };
        for (const Row& row : rows) {
            if (row.id == Action::UniqueSkill && !withUniqueSkill)
                continue;
            states.push_back(std::make_unique<ActionState>());
            ActionState& state = *states.back();
            state.SetOneShot(row.held ? 0 : 1);
            state.AllocSteps(static_cast<int>(row.steps.size()));
            for (std::size_t i = 0; i < row.steps.size(); ++i) {
                const int index = static_cast<int>(i);
                steps.push_back(std::make_unique<ActionStep>(0, index, row.steps[i].first, row.steps[i].second));
                state.SetStep(index, steps.back().get());
            }
            body.SetState(row.id, &state);
        }
    }

private:
    std::vector<std::unique_ptr<ActionState>> states;
    std::vector<std::unique_ptr<ActionStep>> steps;
};

// The gameplay frame for fighters on a flat floor at y = 0, in key order: attack, hit, the
// controller's actions, clocks, step, motion, and the floor landing them. Frames are 15 ms, the
// longest step the frame allows. Records every strike each fighter takes (its pending damage
// as its hit handling begins).
class FighterFrame {
public:
    static constexpr int FrameMs = 15;
    using Control = std::function<void(Entity&)>;

    struct Strike {
        int frame;
        int damage;
    };

    void Add(Actor& fighter, Control control = {}) { fighters.push_back({&fighter, std::move(control)}); }

    void Run(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            Step();
    }

    // Runs frames until `done` holds after one, at most `limit`; answers whether it held.
    bool RunUntil(const std::function<bool()>& done, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            Step();
            if (done())
                return true;
        }
        return false;
    }

    int FrameNumber() const { return frame; }
    const std::vector<Strike>& StrikesOn(const Actor& fighter) { return strikes[&fighter]; }

private:
    struct Entry {
        Actor* fighter;
        Control control;
    };

    void Step()
    {
        ++frame;
        for (Entry& entry : fighters) {
            Actor& fighter = *entry.fighter;
            fighter.Attack();
            if (fighter.GetPendingDamage() != -1)
                strikes[&fighter].push_back({frame, fighter.GetPendingDamage()});
            fighter.TakeHit();
            if (entry.control)
                entry.control(fighter);
            fighter.AdvanceClocks(FrameMs);
            motion.StepSequence(&fighter);
            motion.ApplyMotion(&fighter);
            StandOnFloor(fighter);
        }
    }

    // The floor meets a fighter at or below it that is not moving upwards.
    static void StandOnFloor(Actor& fighter)
    {
        Motion& vertical = *fighter.GetVerticalMotion();
        const bool rising = vertical.GetMode() != -1 && vertical.GetSpeed() * vertical.GetDirection(1) > 0.0f;
        if (fighter.GetPosition(1) > 0.0f || rising)
            return;
        fighter.SetPosition(fighter.GetPosition(0), 0.0f, fighter.GetPosition(2));
        fighter.Land();
    }

    MotionController motion;
    std::vector<Entry> fighters;
    std::map<const Actor*, std::vector<Strike>> strikes;
    int frame = 0;
};
