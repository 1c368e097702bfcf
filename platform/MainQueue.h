#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include "platform/Messages.h"

namespace platform {

// The main thread's message queue. Any thread may post; the main thread peeks, which also
// turns window-system events into messages and runs requests other threads sent it.
class MainQueue final : public MessageSource {
public:
    static MainQueue& Instance();

    bool Peek(Message& out) override;
    void PostQuit(int exitCode) override;
    void Translate(const Message& message) override;
    std::intptr_t Dispatch(const Message& message) override;

    void Post(WindowHandle window, std::uint32_t id, std::uintptr_t wparam, std::intptr_t lparam);

    // Runs a request on the main thread and waits for it; runs it at once on the main thread.
    void RunOnMainThread(const std::function<void()>& request);
    // Marks the calling thread as the main thread (the first user of the queue otherwise).
    void AdoptCurrentThread();
    bool OnMainThread() const;

private:
    MainQueue();
    void RunRequests();
    void PumpWindowEvents();

    struct Request;
    mutable std::mutex guard;
    std::deque<Message> messages;
    std::deque<Request*> requests;
};

}  // namespace platform
