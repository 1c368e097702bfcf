/*
 * Links other threads and SDL to the main loop through two lists under one lock: messages, and
 * requests that wait for the main thread. Peek drives both. On the main thread it first runs the
 * requests, then polls SDL, whose events come back through TranslateWindowEvent and Post, and only
 * then takes the oldest message. A thread waiting inside RunOnMainThread therefore stays blocked
 * until the main thread peeks again.
 */
#include "platform/MainQueue.h"

#include <chrono>
#include <condition_variable>
#include <thread>

#include "platform/Keyboard.h"
#include "platform/NativeWindow.h"

namespace platform {
namespace {
// Read and written under the queue's guard once the queue has been constructed.
std::thread::id mainThread;
}

// Lives on the stack of the waiting thread; the queue holds a bare pointer to it, good until done
// is set.
struct MainQueue::Request {
    std::function<void()> work;
    std::mutex doneGuard;
    std::condition_variable doneSignal;
    bool done = false;
};

MainQueue& MainQueue::Instance()
{
    static MainQueue queue;
    return queue;
}

MainQueue::MainQueue()
{
    mainThread = std::this_thread::get_id();
}

void MainQueue::AdoptCurrentThread()
{
    std::lock_guard<std::mutex> lock(guard);
    mainThread = std::this_thread::get_id();
}

bool MainQueue::OnMainThread() const
{
    std::lock_guard<std::mutex> lock(guard);
    return std::this_thread::get_id() == mainThread;
}

void MainQueue::Post(WindowHandle window, std::uint32_t id, std::uintptr_t wparam, std::intptr_t lparam)
{
    std::lock_guard<std::mutex> lock(guard);
    messages.push_back(Message{window, id, wparam, lparam});
}

void MainQueue::PostQuit(int exitCode)
{
    // The exit code travels in wparam, and with a null window Dispatch returns 0 for this message.
    Post(nullptr, msg::Quit, static_cast<std::uintptr_t>(exitCode), 0);
}

bool MainQueue::Peek(Message& out)
{
    if (OnMainThread()) {
        RunRequests();
        PumpWindowEvents();
    }
    {
        std::lock_guard<std::mutex> lock(guard);
        if (!messages.empty()) {
            out = messages.front();
            messages.pop_front();
            return true;
        }
    }
    // The pump polls without end; a short sleep when nothing was queued keeps it from taking a
    // whole core away from the engine thread and the rasteriser.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return false;
}

void MainQueue::Translate(const Message&) {}

std::intptr_t MainQueue::Dispatch(const Message& message)
{
    WindowProcedure procedure = message.window ? message.window->procedure : nullptr;
    return procedure ? procedure(message.window, message.id, message.wparam, message.lparam) : 0;
}

void MainQueue::RunOnMainThread(const std::function<void()>& work)
{
    // The main thread must not queue and wait here: only it runs requests, so it would wait for
    // itself forever.
    if (OnMainThread()) {
        work();
        return;
    }
    Request request;
    request.work = work;
    {
        std::lock_guard<std::mutex> lock(guard);
        requests.push_back(&request);
    }
    std::unique_lock<std::mutex> wait(request.doneGuard);
    // The predicate covers work that finished before the wait began as well as spurious wake-ups.
    request.doneSignal.wait(wait, [&] { return request.done; });
}

void MainQueue::RunRequests()
{
    for (;;) {
        Request* request = nullptr;
        {
            // The lock covers only the removal, so work may itself call Post or OnMainThread,
            // which take the same non-recursive guard.
            std::lock_guard<std::mutex> lock(guard);
            if (requests.empty())
                return;
            request = requests.front();
            requests.pop_front();
        }
        request->work();
        // Notifying under doneGuard keeps the waiter from returning, and destroying the request
        // with its stack frame, before notify_all has finished.
        std::lock_guard<std::mutex> lock(request->doneGuard);
        request->done = true;
        request->doneSignal.notify_all();
    }
}

void MainQueue::PumpWindowEvents()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        TranslateWindowEvent(event);
}

void TranslateWindowEvent(const SDL_Event& event)
{
    MainQueue& queue = MainQueue::Instance();
    if (event.type == SDL_QUIT) {
        queue.Post(FirstWindow(), msg::Close, 0, 0);
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) {
        queue.Post(WindowFromNativeId(event.window.windowID), msg::Close, 0, 0);
    } else if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                                                 event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)) {
        NoteFocus(WindowFromNativeId(event.window.windowID), event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
    } else if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
        const bool down = event.type == SDL_KEYDOWN;
        NoteKeyEvent(event.key.keysym.scancode, down);
        // A key without a game code is posted too, its -1 turned into the largest uintptr_t.
        queue.Post(WindowFromNativeId(event.key.windowID), down ? msg::KeyDown : msg::KeyUp,
                   static_cast<std::uintptr_t>(KeyCodeFromScancode(event.key.keysym.scancode)), 0);
    }
}

}  // namespace platform
