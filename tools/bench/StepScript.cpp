/*
 * Plays the scene step by step on a clock moved by hand, recording times, the first nonzero
 * verdict and two heap readings. The session is declared before the scene, so the scene is
 * destroyed first.
 */
#include "tools/bench/StepScript.h"

#include <memory>

#include "platform/SteppedClock.h"
#include "tools/bench/GameScene.h"
#include "tools/bench/GameSession.h"
#include "tools/bench/Memory.h"
#include "tools/bench/Stopwatch.h"

namespace bench {

StepScriptRun PlayStepScript(WindowHandle window, int width, int height, std::int64_t steps)
{
    StepScriptRun run;
    GameSession session;
    platform::SteppedClock clock;

    // Preparation's fade waits on the clock.
    clock.SetAdvanceOnRead(true);
    std::unique_ptr<GameScene> scene = GameScene::Prepare(window, width, height, run.why);
    clock.SetAdvanceOnRead(false);
    if (!scene)
        return run;

    run.startPositions = scene->Positions();
    // Reserved up front so that storing times does not grow the heap between the two readings.
    run.stepMs.reserve(static_cast<std::size_t>(steps));
    for (std::int64_t i = 0; i < steps; ++i) {
        clock.Advance();
        Stopwatch watch;
        const FrameStatus verdict = scene->Step(false);
        run.stepMs.push_back(watch.Milliseconds());
        if (verdict != 0 && run.firstVerdictStep < 0) {
            run.firstVerdictStep = i;
            run.firstVerdict = verdict;
        }
        // With 5 steps this reads after the second; with one step it never matches and the first
        // reading stays unread.
        if (i + 1 == steps / 2)
            run.heapAfterFirstHalf = HeapInUse();
    }
    run.heapAfterLastHalf = HeapInUse();
    run.steps = scene->StepsTaken();
    run.positions = scene->Positions();
    run.played = true;
    return run;
}

}  // namespace bench
