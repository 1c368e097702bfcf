#pragma once

#include <cstdint>
#include <map>

#include "app/facade/ModelInterface.h"
#include "game/MissionBase.h"
#include "game/MissionIds.h"

class EnemyActor;
class Model;
class ModelToolkit;
class MonsterActor;
class PlayerActor;
class SceneObject;

// The one mission: its stage, sounds, runners, models and the script of its fourteen sections.
class Mission final : public MissionBase, public ModelInterface {
public:
    using ModelMap = std::map<ModelKey, Model*>;

    Mission(WindowHandle window, std::int32_t width, std::int32_t height);
    // Frees the map's and the list's nodes only: the models and runners stay with the factory.
    ~Mission() override = default;

    void LoadStage(CollisionWorld* collision) override;
    void LoadSounds(SoundInterface* sound) override;
    void BuildRunners() override;
    void LoadModels(const MissionServices& services) override;
    void PrepareSection(ObjectMap* objects, ControllerMap* controllers, std::int32_t section,
                        const MissionServices& services) override;

    // Fighters with their states, cues and bounding sphere, not yet placed.
    static PlayerActor* BuildPlayer(Model* model, ModelToolkit* toolkit, std::uint8_t castsShadow);
    static EnemyActor* BuildEnemy(Model* model, ModelToolkit* toolkit, std::uint8_t castsShadow);
    static MonsterActor* BuildMonster(Model* model, ModelToolkit* toolkit, std::uint8_t castsShadow);
    // Objects that play fixed sequences of polygon variants.
    static SceneObject* BuildDoor(Model* model, ModelToolkit* toolkit);
    static SceneObject* BuildOpening(Model* model, ModelToolkit* toolkit);
    static SceneObject* BuildSceneOne(Model* model, ModelToolkit* toolkit);

    ModelMap& GetModels() { return models; }
    WindowHandle GetWindow() const { return window; }
    std::int32_t GetWidth() const { return width; }
    std::int32_t GetHeight() const { return height; }

private:
    ModelMap models;
};
