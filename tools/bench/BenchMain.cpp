// bench: the game's load, step, frame, audio, start and memory figures, each beside its own
// baseline, in one table.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ProgramTypes.h"
#include "app/facade/EngineFacade.h"
#include "app/facade/ModelFacade.h"
#include "app/factory/GameObjectFactory.h"
#include "tools/bench/BenchTable.h"
#include "tools/bench/FrameFigure.h"
#include "tools/bench/GameWindow.h"
#include "tools/bench/LoadFigure.h"
#include "tools/bench/Memory.h"
#include "tools/bench/StartFigure.h"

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
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        std::filesystem::current_path(self.parent_path().parent_path(), error);
}

bench::Row Unmeasured(const char* name, const char* goal, const char* why)
{
    bench::Row row;
    row.name = name;
    row.goal = goal;
    row.note = why;
    return row;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--start-child") == 0 && i + 1 < argc)
            return bench::StartChildMain(std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--quick") == 0) {
            options.quick = true;
        } else {
            PrintUsage();
            return std::strcmp(argv[i], "--help") == 0 ? 0 : 2;
        }
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    EnterBuildFolder();

    auto* factory = new GameObjectFactory;
    RegisterProgramTypes(*factory);
    EngineFacade::Instance()->SetFactory(factory);
    ModelFacade::Instance()->SetFactory(factory);

    std::vector<bench::Row> rows;
    rows.push_back(bench::MeasureLoad(options));
    rows.push_back(Unmeasured("step mean", ">= 30x", "the gameplay step is not in this build"));
    rows.push_back(Unmeasured("step p99", ">= 10x", "the gameplay step is not in this build"));

    std::string why;
    if (std::unique_ptr<bench::GameWindow> window = bench::GameWindow::Open(why)) {
        bench::FrameKinds kinds;
        TexturedRenderer& renderer = window->Renderer();
        kinds.bare = [&renderer] { renderer.RenderFrame(nullptr, nullptr, nullptr); };
        kinds.why = "the gameplay frame is not in this build";
        for (bench::Row& row : bench::MeasureFrames(options, kinds, *window))
            rows.push_back(row);
    } else {
        for (bench::Row& row : bench::FramesUnavailable(why))
            rows.push_back(row);
    }

    rows.push_back(Unmeasured("audio", ">= 100x", "the sound system is not in this build"));
    rows.push_back(bench::MeasureStart(options, argv[0]));

    bench::Row memory = Unmeasured("memory", "no growth", "growth is read over the gameplay steps");
    memory.baseline = bench::FormatLabelled(bench::PeakResidentKiB() / 1024.0, "MiB", "peak");
    rows.push_back(memory);

    std::fputs(bench::FormatTable(rows).c_str(), stdout);
    std::fflush(stdout);
    // The services hold GL and window-system state; the process ends without tearing them down.
    _exit(0);
}
