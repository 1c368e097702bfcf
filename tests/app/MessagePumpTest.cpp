/*
 * Checks which messages the pump dispatches before, during and after the engine's run, using a
 * scripted queue and two global flags. The pump returns after dispatching a quit, so each script
 * must lead to one, either queued or posted by the pump. Because the flags outlive a test, the
 * fixture resets them both before and after it.
 */
#include <gtest/gtest.h>

#include "app/EngineFlags.h"
#include "app/MessagePump.h"
#include "tests/app/ScriptedPlatform.h"

namespace {

using platform::Message;
namespace msg = platform::msg;

class MessagePumpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engineRunning.store(0);
        engineFinished.store(0);
    }
    void TearDown() override { SetUp(); }
};

TEST_F(MessagePumpTest, BeforeTheEngineRunsEveryMessageIsDispatched)
{
    ScriptedSource source;
    source.queue = {{nullptr, msg::KeyDown, 0, 0}, {nullptr, msg::Close, 0, 0}, {nullptr, msg::Quit, 0, 0}};
    MessagePump(source);
    EXPECT_EQ(source.dispatched, (std::vector<std::uint32_t>{msg::KeyDown, msg::Close, msg::Quit}));
}

TEST_F(MessagePumpTest, WhileTheEngineRunsOnlyMusicNotificationsPass)
{
    ScriptedSource source;
    // This quit must be dropped, not obeyed, or the later music messages would never be read.
    source.queue = {{nullptr, msg::Quit, 0, 0},
                    {nullptr, msg::KeyDown, 0, 0},
                    {nullptr, MusicEventMessage, 0, 3},
                    {nullptr, msg::Close, 0, 0},
                    {nullptr, MusicEventMessage, 0, 5}};
    engineRunning.store(1);
    std::vector<std::intptr_t> tracks;
    source.onDispatch = [&](const Message& m) { tracks.push_back(m.lparam); };
    // The engine finishes once the script has been read.
    source.beforePeek = [&](int pass) {
        // Passes 0 to 4 read the five messages and 5 to 7 find the queue empty. Then the flag
        // makes the pump post its own quit, whose lparam of 0 is the third track value.
        if (pass == 8)
            engineFinished.store(1);
    };
    MessagePump(source);
    EXPECT_EQ(tracks, (std::vector<std::intptr_t>{3, 5, 0}));
    EXPECT_EQ(source.dispatched, (std::vector<std::uint32_t>{MusicEventMessage, MusicEventMessage, msg::Quit}));
}

TEST_F(MessagePumpTest, AfterTheEngineFinishedQueuedMessagesAreDispatchedBeforeTheQuit)
{
    ScriptedSource source;
    source.queue = {{nullptr, msg::KeyDown, 0, 0}, {nullptr, msg::Close, 0, 0}};
    engineRunning.store(1);
    engineFinished.store(1);
    MessagePump(source);
    ASSERT_GE(source.dispatched.size(), 3u);
    EXPECT_EQ(source.dispatched[0], msg::KeyDown);
    EXPECT_EQ(source.dispatched[1], msg::Close);
    EXPECT_EQ(source.dispatched[2], msg::Quit);
    EXPECT_EQ(source.dispatched.size(), 3u);  // the first quit ends the pump
    // The pump may post more than one quit, but just the first is dispatched.
    EXPECT_GE(source.quitsPosted, 1);
}

}  // namespace
