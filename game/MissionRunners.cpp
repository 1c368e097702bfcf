// The fourteen section runners, one per section, with the gameplay sections' clear conditions.
#include "app/facade/EngineFacade.h"
#include "app/facade/ModelFacade.h"
#include "game/Mission.h"
#include "game/MissionTables.h"
#include "game/PlayRunner.h"

// The scripted runners join the program one by one; until a runner's class is there, its
// section has no runner.
#if __has_include("game/SplashRunner.h")
#include "game/SplashRunner.h"
#define BRAWLER_HAS_SPLASH_RUNNER 1
#endif
#if __has_include("game/OpeningRunner.h")
#include "game/OpeningRunner.h"
#define BRAWLER_HAS_OPENING_RUNNER 1
#endif
#if __has_include("game/SceneOneRunner.h")
#include "game/SceneOneRunner.h"
#define BRAWLER_HAS_SCENE_ONE_RUNNER 1
#endif
#if __has_include("game/MissionTitleRunner.h")
#include "game/MissionTitleRunner.h"
#define BRAWLER_HAS_MISSION_TITLE_RUNNER 1
#endif
#if __has_include("game/EndingRunner.h")
#include "game/EndingRunner.h"
#define BRAWLER_HAS_ENDING_RUNNER 1
#endif

namespace {

SectionRunner* MakeRunner(const RunnerRow& row, WindowHandle window, float width, float height)
{
    [[maybe_unused]] ModelFacade& models = *ModelFacade::Instance();
    switch (row.kind) {
    case RunnerKind::Splash:
#ifdef BRAWLER_HAS_SPLASH_RUNNER
        return models.NewSplashRunner(window, width, height);
#else
        return nullptr;
#endif
    case RunnerKind::Opening:
#ifdef BRAWLER_HAS_OPENING_RUNNER
        return models.NewOpeningRunner(window, width, height);
#else
        return nullptr;
#endif
    case RunnerKind::SceneOne:
#ifdef BRAWLER_HAS_SCENE_ONE_RUNNER
        return models.NewSceneOneRunner(window, width, height);
#else
        return nullptr;
#endif
    case RunnerKind::MissionTitle:
#ifdef BRAWLER_HAS_MISSION_TITLE_RUNNER
        return models.NewMissionTitleRunner(window, width, height);
#else
        return nullptr;
#endif
    case RunnerKind::Ending:
#ifdef BRAWLER_HAS_ENDING_RUNNER
        return models.NewEndingRunner(window, width, height);
#else
        return nullptr;
#endif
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
