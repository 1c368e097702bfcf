// bench: the game's load, step, frame, audio, start and memory figures, each beside its own
// baseline, in one table.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "render/GLCamera.h"
#include "render/TexturedRenderer.h"
#include "tools/bench/AudioFigure.h"
#include "tools/bench/BenchTable.h"
#include "tools/bench/FrameFigure.h"
#include "tools/bench/GameScene.h"
#include "tools/bench/GameSession.h"
#include "tools/bench/GameWindow.h"
#include "tools/bench/LoadFigure.h"
#include "tools/bench/Memory.h"
#include "tools/bench/StartFigure.h"
#include "tools/bench/StepFigure.h"

namespace {

void PrintUsage()
{
    std::printf("usage: bench [--quick]\n"
                "  Prints one row per figure: name, figure, baseline, ratio, goal, met or missed.\n"
                "  --quick  every row briefly, to check that the benchmark runs\n");
}

// The game reads its resources relative to the build folder, the parent of bin/.
void EnterBuildFolder()
{
    std::error_code error;
    // Resolves the running binary, so build/bin/bench leads to build whatever directory it was
    // started from. The error code overloads do not throw; on failure the working directory stays
    // as it was.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        std::filesystem::current_path(self.parent_path().parent_path(), error);
}


// Bare frames, and whole gameplay frames with and without shadows in the busiest section.
std::vector<bench::Row> MeasureFrameRows(const bench::Options& options, bench::GameWindow& window)
{
    // Declared first and so destroyed last, after the scene and the renderer below.
    bench::GameSession session;
    std::string why;
    std::unique_ptr<bench::GameScene> scene =
        bench::GameScene::Prepare(window.Handle(), bench::GameWindow::Width, bench::GameWindow::Height, why);
    bench::FrameKinds kinds;
    // The fallback renderer is given this camera's address, so the camera is declared before it
    // and outlives it.
    GLCamera camera;
    std::unique_ptr<TexturedRenderer> own;
    if (scene) {
        // The lambdas capture raw pointers into the scene. They stay valid because the frames are
        // measured before this function returns.
        bench::GameScene* playing = scene.get();
        TexturedRenderer* renderer = &scene->GameRenderer();
        kinds.bare = [renderer] { renderer->RenderFrame(nullptr, nullptr, nullptr); };
        kinds.withShadows = [playing] {
            playing->SetShadows(true);
            playing->Step(true);
        };
        kinds.withoutShadows = [playing] {
            playing->SetShadows(false);
            playing->Step(true);
        };
    } else {
        // With no scene, a renderer of its own still gives the bare frames. The two gameplay kinds
        // stay empty, and why explains their absence in the rows.
        own = std::make_unique<TexturedRenderer>(window.Handle(), bench::GameWindow::Width, bench::GameWindow::Height,
                                                 &camera);
        TexturedRenderer* renderer = own.get();
        if (renderer->HasContext())
            kinds.bare = [renderer] { renderer->RenderFrame(nullptr, nullptr, nullptr); };
        kinds.why = why;
    }
    return bench::MeasureFrames(options, kinds, window);
}

}  // namespace

int main(int argc, char** argv)
{
    bench::Options options;
    for (int i = 1; i < argc; ++i) {
        // Handled before the environment, the working directory or any window is touched; this
        // process then does nothing but the child's work and exits with its result.
        if (std::strcmp(argv[i], "--start-child") == 0 && i + 1 < argc)
            return bench::StartChildMain(std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--quick") == 0) {
            options.quick = true;
        } else {
            PrintUsage();
            return std::strcmp(argv[i], "--help") == 0 ? 0 : 2;
        }
    }
    // Line buffering also when the output goes to a pipe or a file, where stdio would otherwise
    // buffer whole blocks.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // The last argument of 0 keeps a value already in the environment, so a caller can still
    // choose another OpenAL driver. It has to be set before the first sound device is opened.
    setenv("ALSOFT_DRIVERS", "null", 0);
    EnterBuildFolder();

    std::vector<bench::Row> rows;
    {
        // The braces end this session before the window opens and the other figures are taken.
        bench::GameSession session;
        rows.push_back(bench::MeasureLoad(options));
    }

    std::string why;
    std::unique_ptr<bench::GameWindow> window = bench::GameWindow::Open(true, why);
    // The steps draw nothing: without an X display the mission's renderer gets its context from
    // SDL's offscreen driver.
    std::unique_ptr<bench::GameWindow> offscreen;
    std::string offscreenWhy;
    if (!window) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        offscreen = bench::GameWindow::Open(false, offscreenWhy);
    }
    // Null when neither window opened. The steps then keep offscreenWhy as their reason, and the
    // run goes on to the remaining rows.
    bench::GameWindow* stepWindow = window ? window.get() : offscreen.get();
    bench::StepScriptRun steps;
    steps.why = offscreenWhy;
    if (stepWindow) {
        steps = bench::PlayStepScript(stepWindow->Handle(), bench::GameWindow::Width, bench::GameWindow::Height,
                                      options.quick ? 200 : 2000);
    }
    for (const bench::Row& row : bench::StepRows(steps))
        rows.push_back(row);
    // Frames are measured only in the real window; the offscreen one serves the steps alone, and
    // the frame rows then carry the reason the real one failed.
    for (const bench::Row& row : window ? MeasureFrameRows(options, *window) : bench::FramesUnavailable(why))
        rows.push_back(row);

    rows.push_back(bench::MeasureAudio(options));
    rows.push_back(bench::MeasureStart(options, "/proc/self/exe"));
    // The peak is read after the other measurements, so it covers everything this process has done
    // up to here. Dividing by 1024 turns KiB into MiB.
    rows.push_back(bench::MemoryRow(steps, bench::PeakResidentKiB() / 1024.0));

    std::fputs(bench::FormatTable(rows).c_str(), stdout);
    // Needed because _exit neither flushes stdio nor runs destructors.
    std::fflush(stdout);
    // The window system and GL state go with the process.
    _exit(0);
}
