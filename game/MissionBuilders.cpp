// The builders that turn a loaded model into a fighter or a variant-sequence object.
#include "app/facade/EngineFacade.h"
#include "app/facade/ModelFacade.h"
#include "game/ActionTables.h"
#include "game/Mission.h"
#include "model/Model.h"
#include "physics/SphereCollider.h"
#include "render/ModelToolkit.h"
#include "scene/ActionState.h"
#include "scene/EnemyActor.h"
#include "scene/MonsterActor.h"
#include "scene/PlayerActor.h"

namespace {

// Steps by index look their animation up by name in the model, once per step; steps by name
// keep the name and no animation.
enum class StepKind { ByIndex, ByName };

// Makes one action state per row and registers it in the body under the row's id. A row's steps
// are collected first, because the state's slots are allocated from their final count.
void AddStates(EntityBody& body, const Model* model, const std::vector<StateRow>& rows, StepKind kind)
{
    EngineFacade& engine = *EngineFacade::Instance();
    for (const StateRow& row : rows) {
        std::vector<ActionStep*> steps;
        for (const StepRow& step : row.steps) {
            if (kind == StepKind::ByIndex) {
                // With no model there is nothing to search, so the step gets index -1.
                const std::int32_t animation = model ? model->FindAnimation(step.animation) : -1;
                steps.push_back(engine.NewActionStepByIndex(animation, step.keyFrame, step.reachMs, step.holdMs));
            } else {
                steps.push_back(engine.NewActionStepByName(step.animation, step.keyFrame, step.reachMs, step.holdMs));
            }
        }
        ActionState* state = engine.NewActionState();
        // Held and one-shot are opposites: a held row passes 0, any other row 1.
        state->SetOneShot(row.held ? 0 : 1);
        // The slots have to exist before SetStep fills them; three steps give slots 0 to 2.
        state->AllocSteps(static_cast<std::int32_t>(steps.size()));
        for (std::size_t i = 0; i < steps.size(); ++i)
            state->SetStep(static_cast<std::int32_t>(i), steps[i]);
        // The state is registered only when all its steps are in place.
        body.SetState(row.id, state);
    }
}

// Every cue is made before the first is registered.
void AddCues(EntityBody& body, const std::vector<CueRow>& rows)
{
    EngineFacade& engine = *EngineFacade::Instance();
    std::vector<StateSound*> cues;
    for (const CueRow& row : rows)
        cues.push_back(engine.NewStateSound(row.action, row.sound, row.repeatable ? 1 : 0));
    // cues runs parallel to rows, so one index serves both: cues[i] was made from rows[i]. An
    // empty table registers nothing.
    for (std::size_t i = 0; i < rows.size(); ++i)
        body.SetStateSound(rows[i].action, cues[i]);
}

// Finishes an actor the caller has just created and returns the same pointer, typed as the
// caller's own class so that no cast is needed. The actor and the toolkit must not be null, as
// both are used without a test.
template <class Fighter>
Fighter* BuildFighter(Fighter* actor, Model* model, ModelToolkit* toolkit, std::uint8_t castsShadow,
                      const std::vector<StateRow>& states, const std::vector<CueRow>& cues)
{
    toolkit->InstanceMesh(actor);
    toolkit->InstanceSkeleton(actor);
    EntityBody& body = actor->GetBody();
    AddStates(body, model, states, StepKind::ByIndex);
    AddCues(body, cues);
    const float centre[3] = {body.GetPosition(0), body.GetPosition(1), body.GetPosition(2)};
    // A third of the body's width, so a body 90 wide gets a sphere of radius 30 around its present
    // position.
    const float radius = body.GetWidth() / 3.0f;
    body.SetVolume(EngineFacade::Instance()->NewSphereCollider(radius, ColliderModes::Solid, 1, centre, -1, -1));
    actor->SetCastsShadow(castsShadow);
    return actor;
}

// The counterpart of BuildFighter for objects animated by polygon variants: it creates the object
// itself, instances a mesh but no skeleton, and sets neither a bounding sphere nor a shadow flag.
SceneObject* BuildVariantObject(Model* model, ModelToolkit* toolkit, EntityKind kind,
                                const std::vector<StateRow>& states, const std::vector<CueRow>& cues)
{
    SceneObject* object = ModelFacade::Instance()->NewSceneObject(model, kind);
    toolkit->InstanceMesh(object);
    EntityBody& body = object->GetBody();
    // Steps by name, so the model is not searched for animations here.
    AddStates(body, model, states, StepKind::ByName);
    AddCues(body, cues);
    return object;
}

}  // namespace

PlayerActor* Mission::BuildPlayer(Model* model, ModelToolkit* toolkit, std::uint8_t castsShadow)
{
    return BuildFighter(ModelFacade::Instance()->NewPlayerActor(model, Kind::Player), model, toolkit, castsShadow,
                        PlayerStates(), PlayerCues());
}

// States and cues are requested anew on each call, so enemies built from one model each get their
// own set.
EnemyActor* Mission::BuildEnemy(Model* model, ModelToolkit* toolkit, std::uint8_t castsShadow)
{
    return BuildFighter(ModelFacade::Instance()->NewEnemyActor(model, Kind::Enemy), model, toolkit, castsShadow,
                        EnemyStates(), EnemyCues());
}

MonsterActor* Mission::BuildMonster(Model* model, ModelToolkit* toolkit, std::uint8_t castsShadow)
{
    // The empty cue list means that no state of the monster is given a sound here.
    return BuildFighter(ModelFacade::Instance()->NewMonsterActor(model, Kind::Monster), model, toolkit, castsShadow,
                        MonsterStates(), {});
}

SceneObject* Mission::BuildDoor(Model* model, ModelToolkit* toolkit)
{
    // Of the variant objects, the door is the one built with a cue table; the opening and scene
    // one pass an empty list.
    return BuildVariantObject(model, toolkit, Kind::Door, DoorStates(), DoorCues());
}

SceneObject* Mission::BuildOpening(Model* model, ModelToolkit* toolkit)
{
    return BuildVariantObject(model, toolkit, Kind::Opening, OpeningStates(), {});
}

SceneObject* Mission::BuildSceneOne(Model* model, ModelToolkit* toolkit)
{
    return BuildVariantObject(model, toolkit, Kind::SceneOne, SceneOneStates(), {});
}
