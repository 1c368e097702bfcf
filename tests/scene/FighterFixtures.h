#pragma once

#include <map>
#include <memory>
#include <vector>

#include "model/Bone.h"
#include "model/Model.h"
#include "model/Skeleton.h"
#include "scene/ActionState.h"
#include "scene/ActionStep.h"
#include "scene/EnemyActor.h"
#include "scene/MonsterActor.h"
#include "scene/PlayerActor.h"

// A model whose skeleton is one root bone at the given rest position.
struct OneBoneModel {
    explicit OneBoneModel(float x = 0, float y = 0, float z = 0)
    {
        root.SetPosition(x, y, z);
        skeleton.AllocBones(1);
        skeleton.SetBone(0, &root);
        model.SetSkeleton(&skeleton);
    }

    Bone root;
    Skeleton skeleton;
    Model model;
};

// Fighters whose hit points a test can set directly.
template <class Base>
struct Testable : Base {
    using Base::Base;
    void SetHitPoints(std::int32_t value) { this->hitPoints = value; }
};
using TestPlayer = Testable<PlayerActor>;
using TestEnemy = Testable<EnemyActor>;
using TestMonster = Testable<MonsterActor>;

// Action states for one body: a held walk of four steps, and one-step states under other ids.
class StateTable {
public:
    void AddWalk(EntityBody& body, int stepCount = 4)
    {
        ActionState& walk = NewState(0, stepCount);
        walk.SetOneShot(0);
        body.SetState(0, &walk);
    }
    void AddOneShot(EntityBody& body, ActionId id) { body.SetState(id, &NewState(id, 1)); }
    ActionStep* Step(ActionId id, int i) { return byId.at(id)->GetStep(i); }

private:
    ActionState& NewState(ActionId id, int stepCount)
    {
        states.push_back(std::make_unique<ActionState>());
        ActionState& state = *states.back();
        byId[id] = &state;
        state.AllocSteps(stepCount);
        for (int i = 0; i < stepCount; ++i) {
            steps.push_back(std::make_unique<ActionStep>(id, i, 50, 0));
            state.SetStep(i, steps.back().get());
        }
        return state;
    }

    std::map<ActionId, ActionState*> byId;
    std::vector<std::unique_ptr<ActionState>> states;
    std::vector<std::unique_ptr<ActionStep>> steps;
};
