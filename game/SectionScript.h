#pragma once

#include <cstdint>

#include "game/ControllerMap.h"
#include "game/Mission.h"
#include "game/MissionServices.h"
#include "render/ObjectMap.h"
#include "scene/SceneIds.h"

class Actor;
class SceneObject;

// One preparation of a section: what it makes, places, removes and starts. An entry that an
// earlier section should have made but did not is skipped.
class SectionScript {
public:
    SectionScript(ObjectMap& objects, ControllerMap& controllers, Mission::ModelMap& models,
                  const MissionServices& services)
        : objects(objects), controllers(controllers), models(models), services(services)
    {
    }

    void Prepare(std::int32_t section);

private:
    void MakeCast();
    void StartOpening();
    void StartSceneOne();
    void StartMissionTitle();
    void StartFirstFight();
    void OpenDoor(ObjectKey key, const char* file);
    void PlaceFighters(std::int32_t section);
    void SetDoorAction(ObjectKey key, ActionId action);
    void StartEnding();

    void MakeControllers();
    // Releases the object's model and destroys the object.
    void RemoveObject(ObjectKey key);
    // Releases a cutscene object's model, destroys the object and drops both keys.
    void RetireCutscene(ObjectKey key, ModelKey modelKey);
    void DestroyEnemy(ObjectKey key);
    void PoseForFadeIn(Actor* player);

    Model* ModelAt(ModelKey key) const;
    SceneObject* ObjectAt(ObjectKey key) const;
    Actor* FighterAt(ObjectKey key) const;

    ObjectMap& objects;
    ControllerMap& controllers;
    Mission::ModelMap& models;
    const MissionServices& services;
};
