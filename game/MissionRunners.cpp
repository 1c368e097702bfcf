// The fourteen section runners, one per section, with the gameplay sections' clear conditions.
#include "app/facade/EngineFacade.h"
#include "app/facade/ModelFacade.h"
#include "game/EndingRunner.h"
#include "game/Mission.h"
#include "game/MissionTables.h"
#include "game/MissionTitleRunner.h"
#include "game/OpeningRunner.h"
#include "game/PlayRunner.h"
#include "game/SceneOneRunner.h"
#include "game/SplashRunner.h"

namespace {

SectionRunner* MakeRunner(const RunnerRow& row, WindowHandle window, float width, float height)
{
    ModelFacade& models = *ModelFacade::Instance();
    switch (row.kind) {
    case RunnerKind::Splash:
        return models.NewSplashRunner(window, width, height);
    case RunnerKind::Opening:
        return models.NewOpeningRunner(window, width, height);
    case RunnerKind::SceneOne:
        return models.NewSceneOneRunner(window, width, height);
    case RunnerKind::MissionTitle:
        return models.NewMissionTitleRunner(window, width, height);
    case RunnerKind::Ending:
        return models.NewEndingRunner(window, width, height);
    case RunnerKind::Play:
        break;
    }
    PlayRunner* play = EngineFacade::Instance()->NewPlayRunner(window, width, height);
    if (play) {
        if (row.setsKind)
            play->SetClearKind(row.clearKind);
        if (row.setsArea)
            play->SetClearArea(row.clearArea);
        if (row.setsX)
            play->SetClearX(row.clearX);
    }
    return play;
}

}  // namespace

void Mission::BuildRunners()
{
    // A runner the program does not carry stays null in its place, so that every later
    // section keeps its number.
    for (const RunnerRow& row : SectionRunners())
        AppendRunner(MakeRunner(row, window, static_cast<float>(width), static_cast<float>(height)));
}
