#include "platform/EndSignals.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace platform {
namespace {

// Lock-free, so the handler may touch it.
std::atomic<int> pendingSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);
int wakeRead = -1;
int wakeWrite = -1;
thread_local bool stopsAtEndPoints = false;

constexpr int EndSignals[] = {SIGTERM, SIGINT};

void SetAction(int signal, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

// Async-signal-safe only: an atomic store, write, sigaction and raise.
extern "C" void OnEndSignal(int signal)
{
    const int savedErrno = errno;
    int none = 0;
    if (!pendingSignal.compare_exchange_strong(none, signal)) {
        // Asked twice: the orderly end is taking too long for the one who asks.
        SetAction(signal, SIG_DFL);
        raise(signal);
    }
    const char byte = 1;
    if (wakeWrite >= 0 && write(wakeWrite, &byte, 1) < 0) {
        // Nothing to do: the watcher was woken before or the pipe is full.
    }
    errno = savedErrno;
}

// The parent process id in /proc/PID/stat, after the parenthesised command name.
pid_t ParentOf(const char* pid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%s/stat", pid);
    FILE* file = std::fopen(path, "r");
    if (!file)
        return -1;
    char stat[512] = {};
    const std::size_t got = std::fread(stat, 1, sizeof stat - 1, file);
    std::fclose(file);
    stat[got] = '\0';
    const char* close = std::strrchr(stat, ')');
    char state = 0;
    int parent = -1;
    if (!close || std::sscanf(close + 1, " %c %d", &state, &parent) != 2)
        return -1;
    return parent;
}

// Kills every child process: none of them may outlive the program, and a child that shares
// this program's signal handlers would only note a gentler signal.
void EndChildren()
{
    const pid_t self = getpid();
    DIR* proc = opendir("/proc");
    if (!proc)
        return;
    while (const dirent* entry = readdir(proc)) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9')
            continue;
        if (ParentOf(entry->d_name) == self)
            kill(static_cast<pid_t>(std::atoi(entry->d_name)), SIGKILL);
    }
    closedir(proc);
}

void Watch()
{
    char byte = 0;
    while (read(wakeRead, &byte, 1) < 0 && errno == EINTR) {
    }
    // Until the process ends: a child may be started after the signal came.
    for (;;) {
        EndChildren();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace

void CatchEndSignals()
{
    if (wakeWrite >= 0)
        return;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return;
    wakeRead = fds[0];
    wakeWrite = fds[1];
    fcntl(wakeWrite, F_SETFL, O_NONBLOCK);
    // The watcher takes no end signal itself, so that it is never interrupted half-way.
    sigset_t ends, before;
    sigemptyset(&ends);
    for (int signal : EndSignals)
        sigaddset(&ends, signal);
    pthread_sigmask(SIG_BLOCK, &ends, &before);
    std::thread(Watch).detach();
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    for (int signal : EndSignals)
        SetAction(signal, OnEndSignal);
}

int PendingEndSignal()
{
    return pendingSignal.load();
}

void StopAtEndPoints()
{
    stopsAtEndPoints = true;
}

void EndPoint()
{
    if (stopsAtEndPoints && pendingSignal.load() != 0)
        throw EndRequested{};
}

void EndByPendingSignal()
{
    const int signal = pendingSignal.load();
    if (signal == 0)
        return;
    std::fflush(stdout);
    std::fflush(stderr);
    SetAction(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    std::_Exit(128 + signal);
}

}  // namespace platform
