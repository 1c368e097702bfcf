/*
 * Measures start-up by running this same executable as a child and waiting for one byte on a pipe.
 * The parent passes the pipe's write end by number on the command line, and the child's swap
 * observer writes to it at the first presented frame. A child that ends without a frame closes the
 * pipe instead, which the parent sees as end of file. MeasureStart repeats this and takes the
 * median in seconds.
 */
#include "tools/bench/StartFigure.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppMain.h"
#include "app/ProgramTypes.h"
#include "app/facade/EngineFacade.h"
#include "app/facade/ModelFacade.h"
#include "app/factory/GameObjectFactory.h"
#include "platform/GlContext.h"
#include "tools/bench/Stopwatch.h"

extern char** environ;

namespace bench {

namespace {

// Upper limit on the wait for one child; when it runs out, the start counts as having shown no
// frame.
constexpr int StartTimeoutMs = 20000;

// One start of the game; the milliseconds to its first frame, or a negative value when it
// showed none.
double OneStart(const char* self)
{
    int report[2];
    if (pipe(report) != 0)
        return -1.0;
    // The descriptor is not marked close-on-exec, so the child inherits it under the same number.
    const std::string descriptor = std::to_string(report[1]);
    std::vector<char*> arguments = {const_cast<char*>(self), const_cast<char*>("--start-child"),
                                    const_cast<char*>(descriptor.c_str()), nullptr};
    // The game's own lines (the system check) stay out of the table.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Started before the spawn, so creating the process and loading the program are part of the
    // figure.
    Stopwatch watch;
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self, &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or a child that dies early would never produce end of
    // file and poll would wait out the full timeout.
    close(report[1]);
    if (spawned != 0) {
        close(report[0]);
        return -1.0;
    }
    pollfd ready{report[0], POLLIN, 0};
    double elapsed = -1.0;
    char byte = 0;
    // End of file also wakes poll, but read then returns 0 and elapsed stays at -1.
    if (poll(&ready, 1, StartTimeoutMs) == 1 && read(report[0], &byte, 1) == 1)
        elapsed = watch.Milliseconds();
    close(report[0]);
    // The child may have exited already; it keeps its process id until waitpid collects it, so the
    // signal cannot reach another process.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return elapsed;
}

}  // namespace

Row MeasureStart(const Options& options, const char* self)
{
    Row row;
    row.name = "start";
    row.goal = "< 1 s";
    row.baseline = "1.00 s";
    if (!std::getenv("DISPLAY")) {
        row.note = "no X display";
        return row;
    }
    const int starts = options.quick ? 1 : 5;
    std::vector<double> times;
    for (int i = 0; i < starts; ++i) {
        const double elapsed = OneStart(self);
        if (elapsed < 0.0) {
            row.note = "the game showed no frame";
            return row;
        }
        times.push_back(elapsed / 1000.0);
    }
    const double start = Median(times);
    row.figure = FormatValue(start, "s");
    row.ratio = Ratio(start, 1.0);
    row.met = Meets(start, {Goal::Compare::Below, 1.0});
    return row;
}

int StartChildMain(int reportDescriptor)
{
    // The last argument 0 keeps a value already set in the environment.
    setenv("ALSOFT_DRIVERS", "null", 0);
    platform::SetSwapObserver([reportDescriptor] {
        const char byte = 1;
        (void)!write(reportDescriptor, &byte, 1);
        // Ends the process at once, without running destructors or exit handlers, so only the
        // first frame is ever reported.
        _exit(0);
    });
    auto* factory = new GameObjectFactory;
    RegisterProgramTypes(*factory);
    EngineFacade::Instance()->SetFactory(factory);
    ModelFacade::Instance()->SetFactory(factory);
    AppMain(nullptr, nullptr, "", 10);
    _exit(0);
}

}  // namespace bench
