#include "app/MessagePump.h"

#include "app/EngineFlags.h"
#include "platform/EndSignals.h"
#include "platform/MainQueue.h"

std::atomic<std::uint8_t> engineRunning{0};
std::atomic<std::uint8_t> engineFinished{0};

void MessagePump(platform::MessageSource& source)
{
    // Not cleared between passes: with nothing retrieved it still holds the previous message.
    platform::Message message;
    for (;;) {
        const bool got = source.Peek(message);
        // An end signal ends the pump at once when no engine runs; a running one stops at its
        // next stopping point and finishes.
        if (engineFinished.load() == 1 || (engineRunning.load() == 0 && platform::PendingEndSignal() != 0)) {
            source.PostQuit(0);
        } else if (engineRunning.load() == 1 && message.id != MusicEventMessage) {
            continue;
        }
        if (got) {
            source.Translate(message);
            source.Dispatch(message);
            if (message.id == platform::msg::Quit)
                return;
        }
    }
}

void MessagePump()
{
    MessagePump(platform::MainQueue::Instance());
}
