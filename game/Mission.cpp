/*
 * Supplies the loading and preparation steps that the base class's section loop calls. Stage
 * pieces become colliders grouped by sub-cell, effects and music go to the sound service, and
 * models fill a map under their model keys. PrepareSection hands that map to the section script,
 * so LoadModels has to run before it.
 */
#include "game/Mission.h"

#include "app/facade/EngineFacade.h"
#include "app/facade/ModelFacade.h"
#include "audio/SoundInterface.h"
#include "game/MissionTables.h"
#include "game/SectionScript.h"
#include "model/ModelLoader.h"
#include "physics/CollisionWorld.h"
#include "physics/LadderCollider.h"
#include "physics/MeshCollider.h"
#include "render/ModelToolkit.h"
#include "scene/ActorControllerBase.h"

Mission::Mission(WindowHandle owner, std::int32_t w, std::int32_t h)
{
    window = owner;
    width = w;
    height = h;
}

void Mission::LoadStage(CollisionWorld* collision)
{
    ModelToolkit* toolkit = EngineFacade::Instance()->GetModelToolkit();
    std::vector<Collider*> pieces;
    // Every row must add exactly one entry, because the sub-cell lists refer to pieces by
    // position; a skipped row would shift all later ones.
    for (const StagePiece& piece : StagePieces()) {
        if (piece.ladder) {
            pieces.push_back(toolkit->LoadLadderCollider(piece.file, piece.mode, 0, nullptr, StageCell, piece.subCell,
                                                         piece.aboveCell, piece.aboveSubCell, piece.belowCell,
                                                         piece.belowSubCell));
        } else {
            pieces.push_back(toolkit->LoadMeshCollider(piece.file, piece.mode, 0, nullptr, StageCell, piece.subCell));
        }
    }
    auto* subCells = new SubCellMap;
    std::int32_t subCell = 0;
    // The lists share collider pointers: piece 0, a ladder, goes into the lists of both sub-cell 0
    // and sub-cell 1.
    for (const auto& members : StageSubCellLists()) {
        auto* list = new ColliderList;
        for (std::int32_t index : members)
            list->push_back(pieces[static_cast<std::size_t>(index)]);
        (*subCells)[subCell++] = list;
    }
    collision->AddCell(StageCell, subCells);
}

void Mission::LoadSounds(SoundInterface* sound)
{
    // An effect that fails to load stays silent; nothing here looks at the result.
    for (const SoundFile& effect : MissionSounds())
        sound->LoadSound(effect.id, effect.file);
    for (const MusicFile& track : MissionMusic())
        sound->LoadMusic(track.id, track.file, track.loops);
}

void Mission::LoadModels(const MissionServices& services)
{
    ActorControllerBase* freeMove = services.viewerController;
    for (const KeyBinding& binding : FreeMoveKeys())
        freeMove->SetKey(binding.slot, binding.keyCode);
    freeMove->SetCommandDriven(1);

    ModelLoader* loader = ModelFacade::Instance()->GetModelLoader();
    // A key listed twice would keep the model loaded last.
    for (const ModelFile& file : MissionModels())
        models[file.key] = loader->Load(file.file);
}

void Mission::PrepareSection(ObjectMap* objects, ControllerMap* controllers, std::int32_t section,
                             const MissionServices& services)
{
    // The script object lives for this one call, so nothing that must outlast the section can be
    // kept in it.
    SectionScript(*objects, *controllers, models, services).Prepare(section);
}
