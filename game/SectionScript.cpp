/*
 * Sets up the mission's maps of models, objects and controllers before each section is played.
 * Prepare picks the work by section number, and later sections build on what earlier ones left:
 * section 0 makes the fighters and controllers that the fights place and switch on, and each
 * cutscene or door is removed when a later section begins. Objects and controllers are tied
 * together by equal keys. Missing entries are mostly skipped, since the lookups answer null.
 */
#include "game/SectionScript.h"

#include "app/facade/ModelFacade.h"
#include "audio/SoundInterface.h"
#include "game/MissionTables.h"
#include "model/ModelLoader.h"
#include "physics/CollisionWorld.h"
#include "render/Animator.h"
#include "render/ModelToolkit.h"
#include "render/TexturedRenderer.h"
#include "scene/Actor.h"
#include "scene/CameraBody.h"
#include "scene/CommandedFighterController.h"
#include "scene/EnemyActor.h"
#include "scene/FighterController.h"
#include "scene/MeleeBrain.h"
#include "scene/MonsterActor.h"
#include "scene/PlayerActor.h"

namespace {

constexpr float FadeInMs = 1500.0f;
constexpr float FirstFightEye[3] = {120.0f, 360.0f, 470.0f};

}  // namespace

void SectionScript::Prepare(std::int32_t section)
{
    // The doors follow a pattern: one section loads and opens a door, the next places fighters and
    // closes it, and the one after removes it. The number is also the key into the placement
    // table, so renumbering a section means changing both.
    switch (section) {
    case 0: MakeCast(); break;
    case 1: StartOpening(); break;
    case 2: StartSceneOne(); break;
    case 3: StartMissionTitle(); break;
    case 4: StartFirstFight(); break;
    case 5:
    case 6: PlaceFighters(section); break;
    case 7: OpenDoor(ObjectKeys::FirstDoor, FirstDoorFile); break;
    case 8:
        PlaceFighters(section);
        SetDoorAction(ObjectKeys::FirstDoor, Action::DoorClose);
        break;
    case 9:
        RemoveObject(ObjectKeys::FirstDoor);
        OpenDoor(ObjectKeys::SecondDoor, SecondDoorFile);
        break;
    case 10:
        PlaceFighters(section);
        SetDoorAction(ObjectKeys::SecondDoor, Action::DoorClose);
        break;
    case 11:
        RemoveObject(ObjectKeys::SecondDoor);
        PlaceFighters(section);
        break;
    case 12: PlaceFighters(section); break;
    case 13: StartEnding(); break;
    default: break;  // only the scene textures
    }
    // Every preparation ends by rebuilding the scene textures from the objects in play.
    services.renderer->LoadSceneTextures(objects);
}

void SectionScript::MakeCast()
{
    ModelFacade& facade = *ModelFacade::Instance();
    ModelToolkit* toolkit = services.toolkit;
    if (Model* map = ModelAt(ModelKeys::Map)) {
        SceneObject* object = facade.NewSceneObject(map, Kind::Map);
        toolkit->InstanceMesh(object);
        objects[ObjectKeys::Map] = object;
    }
    // The player stays null when its model is missing; the enemies are then still made, but
    // without targets.
    PlayerActor* player = nullptr;
    if (Model* model = ModelAt(ModelKeys::Player))
        player = Mission::BuildPlayer(model, toolkit, 1);
    std::vector<EnemyActor*> enemies;
    if (Model* model = ModelAt(ModelKeys::Enemy)) {
        // Both ends are included, and all these enemies share one model.
        for (ObjectKey key = ObjectKeys::FirstEnemy; key <= ObjectKeys::LastEnemy; ++key)
            enemies.push_back(Mission::BuildEnemy(model, toolkit, 1));
    }
    MakeControllers();
    if (player) {
        // Targets are linked both ways. The player's target count is what PlayRunner::Judge
        // compares with the number of enemies down, so each enemy in play has to be added here.
        for (EnemyActor* enemy : enemies)
            player->AddTarget(enemy);
        for (EnemyActor* enemy : enemies)
            enemy->AddTarget(player);
        objects[ObjectKeys::Player] = player;
    }
    // The enemies take consecutive keys in the order they were built, matching the controller keys
    // set in MakeControllers.
    ObjectKey key = ObjectKeys::FirstEnemy;
    for (EnemyActor* enemy : enemies)
        objects[key++] = enemy;
    // The viewer stays under manual control until StartFirstFight turns command on.
    services.viewerController->SetCommandDriven(0);
}

void SectionScript::MakeControllers()
{
    ModelFacade& facade = *ModelFacade::Instance();
    FighterController* keys = facade.NewFighterController();
    keys->SetInputDevice(services.keyboard);
    for (const KeyBinding& binding : PlayerKeys())
        keys->SetKey(binding.slot, binding.keyCode);
    // StepObjects finds an object's controller by the object's own key, so the two must match.
    controllers[ObjectKeys::Player] = keys;

    // One controller serves all the enemies, so switching it through any one key switches them
    // all. It starts with command off, and StepObjects then does not call Think for them.
    CommandedFighterController* commanded = facade.NewCommandedFighterController();
    commanded->SetCommandSource(facade.NewMeleeBrain());
    commanded->SetCommandDriven(0);
    for (ObjectKey key = ObjectKeys::FirstEnemy; key <= ObjectKeys::LastEnemy; ++key)
        controllers[key] = commanded;
}

void SectionScript::StartOpening()
{
    if (Model* model = ModelAt(ModelKeys::Opening))
        objects[ObjectKeys::Opening] = Mission::BuildOpening(model, services.toolkit);
}

void SectionScript::StartSceneOne()
{
    RetireCutscene(ObjectKeys::Opening, ModelKeys::Opening);
    if (Model* model = ModelAt(ModelKeys::SceneOne))
        objects[ObjectKeys::SceneOne] = Mission::BuildSceneOne(model, services.toolkit);
}

void SectionScript::StartMissionTitle()
{
    RetireCutscene(ObjectKeys::SceneOne, ModelKeys::SceneOne);
}

void SectionScript::StartFirstFight()
{
    Actor* player = FighterAt(ObjectKeys::Player);
    // Placement comes before the blink and the camera: a respawn in it would start the blink anew,
    // and LookAt needs the player's position in this section.
    PlaceFighters(4);
    // The blink of the player's revival ends at once: the player shows from the first frame.
    if (player)
        player->GetBody().GetBlinkTimer()->Start(0.0f, 0.0f, 0.0f, 1, 0);

    CameraBody* viewer = services.viewer;
    viewer->SetCell(0);
    viewer->SetArea(0);
    viewer->SetTarget(player);
    if (player) {
        viewer->LookAt(FirstFightEye[0], FirstFightEye[1], FirstFightEye[2], player->GetPosition(0),
                       player->GetPosition(1), player->GetPosition(2));
    }
    services.viewerController->SetCommandDriven(1);
    // The entry under the first enemy's key is enough, because the controller is shared.
    if (auto enemies = controllers.find(ObjectKeys::FirstEnemy); enemies != controllers.end() && enemies->second)
        enemies->second->SetCommandDriven(1);

    DestroyEnemy(ObjectKeys::LastEnemy - 1);
    DestroyEnemy(ObjectKeys::LastEnemy);
    // The fade loop below just renders and runs no Step, so the fighters need their pose
    // beforehand. The music waits until the fade is over.
    PoseForFadeIn(player);

    Renderer* renderer = services.renderer;
    renderer->FadeIn(FadeInMs, FadeScene, nullptr);
    while (!renderer->IsFadeDone())
        renderer->RenderFrame(viewer, &objects, nullptr);
    services.sound->PlayMusic(Tracks::Gameplay);
}

void SectionScript::DestroyEnemy(ObjectKey key)
{
    SceneObject* enemy = ObjectAt(key);
    if (enemy) {
        // The target link is cut before the enemy is destroyed, so the player keeps no pointer to
        // it and Judge does not wait for an enemy that can no longer fall.
        if (Actor* player = FighterAt(ObjectKeys::Player))
            player->RemoveTarget(enemy);
        // Its model stays: the other enemies are drawn from it.
        services.toolkit->DestroySceneObject(enemy);
    }
    objects.erase(key);
    // This drops the map entry alone; the controller itself is still used by the remaining
    // enemies.
    controllers.erase(key);
}

void SectionScript::PoseForFadeIn(Actor* player)
{
    const ObjectKey first = ObjectKeys::FirstEnemy;
    // The player and any of the three enemies may be null, and both loops skip such entries.
    const std::vector<SceneObject*> fighters = {player, ObjectAt(first), ObjectAt(first + 1), ObjectAt(first + 2)};
    for (SceneObject* fighter : fighters) {
        if (fighter && services.animator)
            services.animator->Animate(fighter);
    }
    // The entity update follows the animation, in the same order as in SectionRunner::StepObjects,
    // so the drawn shape matches the new pose.
    for (SceneObject* fighter : fighters) {
        if (fighter)
            services.toolkit->UpdateEntity(fighter);
    }
}

void SectionScript::PlaceFighters(std::int32_t section)
{
    // Fighters are collected first and their volumes added in a second pass, so the collision
    // world receives them after the whole group has its spawn points. Rows whose key holds no
    // fighter are passed over.
    std::vector<Actor*> placed;
    for (const Placement& row : Placements()) {
        if (row.section != section)
            continue;
        Actor* fighter = FighterAt(row.key);
        if (!fighter)
            continue;
        // The cross product comes to (f[2], 0, -f[0]): a forward of (0, 0, 1) gives left (1, 0,
        // 0), and (1, 0, 0) gives (0, 0, -1). It has length 1 when forward is a level unit vector.
        const float* f = row.forward;
        // left = up x forward, with up = (0, 1, 0)
        fighter->SetSpawn(row.position[0], row.position[1], row.position[2], f[0], f[1], f[2], f[2], 0.0f, -f[0],
                          0.0f, 1.0f, 0.0f, 0, row.area);
        if (row.respawned)
            fighter->Respawn();
        placed.push_back(fighter);
    }
    for (Actor* fighter : placed)
        services.collision->AddGlobal(fighter->GetBody().GetVolume());
}

void SectionScript::OpenDoor(ObjectKey key, const char* file)
{
    Model* model = ModelFacade::Instance()->GetModelLoader()->Load(file);
    // The door goes into the map before its action is set, because SetDoorAction looks it up by
    // key. Its model is not entered in models, so the door object is the way back to it.
    objects[key] = Mission::BuildDoor(model, services.toolkit);
    SetDoorAction(key, Action::DoorOpen);
}

void SectionScript::SetDoorAction(ObjectKey key, ActionId action)
{
    if (SceneObject* door = ObjectAt(key))
        door->GetBody().SetAction(action);
}

void SectionScript::RemoveObject(ObjectKey key)
{
    if (SceneObject* object = ObjectAt(key)) {
        // The model is reached through the object, so it is released before the object is
        // destroyed. Unlike an enemy's model, it is loaded for this one door. Erasing the entry
        // last leaves no stale pointer for the next frame or texture rebuild.
        services.toolkit->ReleaseModel(object->GetModel());
        services.toolkit->DestroySceneObject(object);
    }
    objects.erase(key);
}

void SectionScript::RetireCutscene(ObjectKey key, ModelKey modelKey)
{
    // Without its object (a section prepared out of order) the model is released from the map.
    SceneObject* object = ObjectAt(key);
    // The model pointer is fetched while the object still exists. Both map entries are then
    // erased, so that neither lookup can return what has been released; erasing an absent key does
    // nothing.
    if (Model* model = object ? object->GetModel() : ModelAt(modelKey))
        services.toolkit->ReleaseModel(model);
    if (object)
        services.toolkit->DestroySceneObject(object);
    objects.erase(key);
    models.erase(modelKey);
}

void SectionScript::StartEnding()
{
    // Ends the track that StartFirstFight began, which has run on through the fights between.
    services.sound->StopMusic(Tracks::Gameplay);
    if (Model* model = ModelAt(ModelKeys::Monster))
        objects[ObjectKeys::Monster] = Mission::BuildMonster(model, services.toolkit, 1);
}

Model* SectionScript::ModelAt(ModelKey key) const
{
    auto found = models.find(key);
    return found == models.end() ? nullptr : found->second;
}

SceneObject* SectionScript::ObjectAt(ObjectKey key) const
{
    auto found = objects.find(key);
    return found == objects.end() ? nullptr : found->second;
}

Actor* SectionScript::FighterAt(ObjectKey key) const
{
    // Gives null both for an absent key and for an object that is not an Actor, so callers need a
    // single test.
    return dynamic_cast<Actor*>(ObjectAt(key));
}
