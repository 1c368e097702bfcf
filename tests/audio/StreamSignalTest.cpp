#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "audio/StreamSignal.h"

namespace {

using Wake = StreamSignal::Wake;

TEST(StreamSignalTest, EveryNotificationWakesOnceAndAQuitComesFirst)
{
    StreamSignal signal;
    signal.Notify();
    signal.Notify();
    signal.Notify();
    EXPECT_EQ(signal.Wait(), Wake::Notified);
    signal.PostQuit();
    EXPECT_EQ(signal.Wait(), Wake::Quit);
    EXPECT_EQ(signal.Wait(), Wake::Notified);  // the quit was consumed; two notifications remain
    EXPECT_EQ(signal.Wait(), Wake::Notified);
    signal.Notify();
    signal.PostQuit();  // to a thread that has already ended
    signal.Reset();
    auto waiting = std::async(std::launch::async, [&] { return signal.Wait(); });
    EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout)
        << "a reset signal still woke the waiter";  // a new thread starts with no quit pending
    signal.Notify();
    EXPECT_EQ(waiting.get(), Wake::Notified);
}

}  // namespace
