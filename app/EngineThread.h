#pragma once

#include <cstdint>
#include <thread>

#include "app/facade/EngineInterface.h"

class EngineThreadBase {
public:
    virtual void Start(WindowHandle, std::int32_t, std::int32_t) {}
    virtual void OnNotify(std::int32_t) {}
    virtual ~EngineThreadBase() = default;
};

// The thread the whole game runs on, and the road of music notifications to the sound system.
class EngineThread final : public EngineThreadBase, public EngineInterface {
public:
    EngineThread() = default;
    // Waits for a thread that was started.
    ~EngineThread() override;

    void Start(WindowHandle window, std::int32_t width, std::int32_t height) override;
    void OnNotify(std::int32_t value) override;

    WindowHandle GetWindowHandle() const { return window; }
    std::int32_t GetWidth() const { return width; }
    std::int32_t GetHeight() const { return height; }

private:
    WindowHandle window = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::thread thread;
};

// The engine thread's routine; answers the thread's exit code, 1.
int EngineThreadMain(EngineThread* engine);
