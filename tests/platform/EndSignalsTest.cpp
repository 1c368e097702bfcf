#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/Clock.h"
#include "platform/EndSignals.h"

namespace {

// Runs body in a process of its own, as a signal once caught stays pending for the rest of the
// process; its wait status, or -1 when it had not ended after a minute (it is killed then).
int StatusOfChild(const std::function<int()>& body)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(body());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return status;
}

bool KilledBy(int status, int signal)
{
    return status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == signal;
}

TEST(EndSignals, ASignalIsNotedAndThenEndsTheProcessByItsDefaultAction)
{
    for (int signal : {SIGTERM, SIGINT}) {
        const int status = StatusOfChild([signal] {
            platform::CatchEndSignals();
            if (platform::PendingEndSignal() != 0)
                return 10;
            raise(signal);
            if (platform::PendingEndSignal() != signal)
                return 11;  // the handler did not note it, or the default action killed the process
            platform::EndByPendingSignal();
            return 12;
        });
        EXPECT_TRUE(KilledBy(status, signal)) << "signal " << signal << ", status " << status;
    }
}

TEST(EndSignals, ASecondSignalEndsTheProcessAtOnce)
{
    const int status = StatusOfChild([] {
        platform::CatchEndSignals();
        raise(SIGINT);
        raise(SIGINT);
        return 10;
    });
    EXPECT_TRUE(KilledBy(status, SIGINT)) << status;
}

// A stopping thread's sleep ends when the signal comes and the thread stops there; any other
// thread passes its stopping points.
TEST(EndSignals, AStoppingThreadStopsInItsSleep)
{
    const int status = StatusOfChild([] {
        platform::CatchEndSignals();
        int outcome = 10;
        std::thread engine([&] {
            platform::StopAtEndPoints();
            try {
                platform::SystemClock().Sleep(10 * 60 * 1000);
                outcome = 11;
            } catch (const platform::EndRequested&) {
                outcome = 0;
            }
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        raise(SIGTERM);
        engine.join();
        try {
            platform::EndPoint();
        } catch (const platform::EndRequested&) {
            return 12;
        }
        return outcome;
    });
    ASSERT_NE(status, -1) << "the sleep went on after the signal";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// A child that takes the gentler signal, as one forked with the program's own handlers does,
// still ends with the program.
TEST(EndSignals, ChildProcessesAreEnded)
{
    const int status = StatusOfChild([] {
        platform::CatchEndSignals();
        const pid_t box = fork();
        if (box == 0) {
            for (;;)
                pause();
        }
        raise(SIGTERM);
        int boxStatus = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (waitpid(box, &boxStatus, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(box, SIGKILL);
                return 10;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return WIFSIGNALED(boxStatus) && WTERMSIG(boxStatus) == SIGKILL ? 0 : 11;
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
