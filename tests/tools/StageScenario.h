#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/facade/EngineFacade.h"
#include "app/facade/ModelFacade.h"
#include "game/Mission.h"
#include "model/ModelLoader.h"
#include "model/ModelTypes.h"
#include "physics/CollisionWorld.h"
#include "physics/LadderCollider.h"
#include "physics/MeshCollider.h"
#include "physics/MotionController.h"
#include "physics/PhysicsTypes.h"
#include "physics/SphereCollider.h"
#include "render/ModelToolkit.h"
#include "render/SkeletalAnimator.h"
#include "scene/CommandedFighterController.h"
#include "scene/EnemyActor.h"
#include "scene/MeleeBrain.h"
#include "scene/PlayerActor.h"
#include "scene/SceneTypes.h"
#include "tests/physics/FighterFrame.h"
#include "tests/support/FactoryScope.h"
#include "tests/tools/StageFiles.h"

// The four facings of the mission's placements.
enum class Facing { PlusX, MinusX, PlusZ, MinusZ };

// The facing a placement's forward axis points along.
inline Facing FacingOf(const float* forward)
{
    if (forward[0] > 0.5f)
        return Facing::PlusX;
    if (forward[0] < -0.5f)
        return Facing::MinusX;
    return forward[2] > 0 ? Facing::PlusZ : Facing::MinusZ;
}

// The generated stage loaded into the collision world as the mission does, with fighters that
// run through the gameplay frame's order in 15 ms frames: attack, hit, their controller, clocks,
// action step, motion and collision.
class StageScenario : public ::testing::Test {
protected:
    static constexpr int FrameMs = 15;
    // The length of every frame; the game's frames are at most 15 ms and often shorter.
    int frameMs = FrameMs;

    StageScenario() { LoadStage(); }
    ~StageScenario() override
    {
        for (Actor* fighter : built)
            toolkit.DestroySceneObject(fighter);
        for (Model* model : models)
            toolkit.ReleaseModel(model);
    }

    // Fighters added from now on are the mission's own: its models, action tables and spheres,
    // skinned after every frame.
    void UseFighterModels()
    {
        auto load = [this](const char* name) {
            const std::string path = StageResourceRoot() + "/resource/model/" + name;
            models.push_back(ModelFacade::Instance()->GetModelLoader()->Load(path.c_str()));
            return models.back();
        };
        playerModel = load("Corvane.mdl");
        enemyModel = load("Tessick.mdl");
    }

    static EngineFacade& Engine() { return *EngineFacade::Instance(); }

    Actor& AddPlayer(float x, float y, float z, Facing facing, int area)
    {
        if (playerModel)
            return Place(Mission::BuildPlayer(playerModel, &toolkit, 0), x, y, z, facing, area);
        auto player = std::make_unique<PlayerActor>(nullptr, Kind::Player);
        return Place(std::move(player), x, y, z, facing, area, true);
    }

    // An enemy driven by the one melee brain through the commanded controller.
    Actor& AddEnemy(float x, float y, float z, Facing facing, int area)
    {
        if (enemyModel)
            return Place(Mission::BuildEnemy(enemyModel, &toolkit, 0), x, y, z, facing, area);
        auto enemy = std::make_unique<EnemyActor>(nullptr, Kind::Enemy);
        return Place(std::move(enemy), x, y, z, facing, area, false);
    }

    // Each fighter's target list holds every fighter of the other side.
    void TargetEachOther()
    {
        for (auto& a : fighters) {
            for (auto& b : fighters) {
                if ((a->GetKind() == Kind::Player) != (b->GetKind() == Kind::Player))
                    a->AddTarget(b.get());
            }
        }
    }

    // One frame for every fighter in the order they were added; `control` acts for the player.
    void Frame(const std::function<void(Actor&)>& control = {})
    {
        for (auto& fighter : fighters) {
            fighter->Attack();
            fighter->TakeHit();
            if (fighter->GetKind() == Kind::Enemy) {
                enemyController.Think(fighter.get());
                enemyController.Apply(fighter.get());
            } else if (control) {
                control(*fighter);
            }
            fighter->AdvanceClocks(frameMs);
            motion.StepSequence(fighter.get());
            motion.ApplyMotion(fighter.get());
            // A dead fighter's body stops blocking once it has blinked out, as in the game.
            if (fighter->IsDead() && !fighter->GetBody().GetBlinkTimer()->IsRunning())
                world.RemoveGlobal(fighter->GetBody().GetVolume());
            world.Resolve(fighter.get());
            if (!built.empty())
                animator.Animate(fighter.get());
            for (auto& watch : watches)
                watch(*fighter);
        }
    }

    // Frames until `done` holds after one, at most `limit`; answers whether it held.
    bool RunUntil(const std::function<bool()>& done, int limit, const std::function<void(Actor&)>& control = {})
    {
        for (int i = 0; i < limit; ++i) {
            Frame(control);
            if (done())
                return true;
        }
        return false;
    }

    bool IsFree(Actor& fighter) { return fighter.GetBody().GetAction() == Action::None; }

    // Called for every fighter after its collision in every frame.
    std::vector<std::function<void(Actor&)>> watches;

private:
    void LoadStage()
    {
        std::map<std::string, Collider*> pieces;
        for (const StagePieceRow& row : StagePieceRows()) {
            const std::string path = StagePiecePath(row.name);
            if (row.ladder)
                pieces[row.name] = toolkit.LoadLadderCollider(path.c_str(), row.mode, 0, nullptr, 0, row.subCell, 0,
                                                              row.upper, 0, row.lower);
            else
                pieces[row.name] = toolkit.LoadMeshCollider(path.c_str(), row.mode, 0, nullptr, 0, row.subCell);
        }
        auto* cell = new SubCellMap;
        const auto lists = StageSubCellNames();
        for (std::size_t sub = 0; sub < lists.size(); ++sub) {
            auto* list = new ColliderList;
            for (const std::string& name : lists[sub])
                list->push_back(pieces.at(name));
            (*cell)[static_cast<std::int32_t>(sub)] = list;
        }
        world.AddCell(0, cell);
        brain = std::make_unique<MeleeBrain>();
        enemyController.SetCommandSource(brain.get());
        enemyController.SetCommandDriven(1);
    }

    Actor& Place(std::unique_ptr<Actor> fighter, float x, float y, float z, Facing facing, int area, bool player)
    {
        tables.emplace_back(std::make_unique<FighterTables>());
        tables.back()->Build(fighter->GetBody(), player);
        const float at[3] = {x, y, z};
        SphereCollider* sphere = Engine().NewSphereCollider(20, ColliderModes::Solid, 1, at, -1, -1);
        fighter->GetBody().SetVolume(sphere);
        world.AddGlobal(sphere);
        Spawn(*fighter, x, y, z, facing, area);
        fighters.push_back(std::move(fighter));
        return *fighters.back();
    }

    // A fighter the mission's builder made, with its own states and sphere; destroyed as the
    // mission destroys it.
    Actor& Place(Actor* fighter, float x, float y, float z, Facing facing, int area)
    {
        built.push_back(fighter);
        world.AddGlobal(fighter->GetBody().GetVolume());
        Spawn(*fighter, x, y, z, facing, area);
        fighters.emplace_back(fighter, [](Actor*) {});
        return *fighter;
    }

    static void Spawn(Actor& fighter, float x, float y, float z, Facing facing, int area)
    {
        static const float forwards[4][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
        static const float lefts[4][3] = {{0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}};
        const float* f = forwards[static_cast<int>(facing)];
        const float* l = lefts[static_cast<int>(facing)];
        fighter.SetSpawn(x, y, z, f[0], f[1], f[2], l[0], l[1], l[2], 0, 1, 0, 0, area);
        fighter.Respawn();
    }

    FactoryScope scope{{RegisterModelTypes, RegisterSceneTypes, RegisterPhysicsTypes}};

protected:
    ModelToolkit toolkit;
    CollisionWorld& world = *Engine().GetCollisionWorld();
    MotionController motion;

private:
    std::vector<std::unique_ptr<FighterTables>> tables;
    std::vector<std::unique_ptr<Actor, std::function<void(Actor*)>>> fighters;
    std::vector<Actor*> built;
    std::vector<Model*> models;
    Model* playerModel = nullptr;
    Model* enemyModel = nullptr;
    SkeletalAnimator animator;
    std::unique_ptr<MeleeBrain> brain;
    CommandedFighterController enemyController;
};
