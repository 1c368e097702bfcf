// Under an X server: real key presses sent with xdotool to an SDL window reach the keyboard
// device polled on another thread. Exits 0 when they did.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/MainQueue.h"
#include "platform/Window.h"
#include "scene/KeyboardDevice.h"

namespace {

const char* kTitle = "keyboard-under-x";

// Returns what the command printed, without its exit status. A pipe that can't be opened and a
// command that prints nothing both give an empty string, which main treats as no window found.
std::string Run(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    // The id is pasted into the middle of a later shell command, so the newline that ends
    // xdotool's output has to go.
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

// Polls until W and S read as expected, for at most three seconds.
bool WaitForKeys(KeyboardDevice& device, int w, int s)
{
    const std::int32_t codes[] = {platform::key::W, platform::key::S};
    // 300 rounds with a sleep of 10 ms make the three seconds; the time spent in the polls comes
    // on top.
    for (int i = 0; i < 300; ++i) {
        device.Poll();
        std::uint8_t out[2];
        device.GetKeys(codes, 2, out);
        if (out[0] == w && out[1] == s)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace

int main()
{
    if (!platform::InitializeVideo()) {
        std::printf("FAIL: no X display\n");
        return 1;
    }
    platform::WindowSpec spec;
    spec.title = kTitle;
    spec.width = 320;
    spec.height = 240;
    WindowHandle window = platform::CreateAppWindow(spec, nullptr, nullptr);
    if (!window) {
        std::printf("FAIL: no window\n");
        return 1;
    }
    KeyboardDevice device(window);
    std::atomic<int> result{-1};
    // The search and the polling run here so that the main thread stays free to pump window
    // messages while xdotool waits on the window.
    std::thread engine([&] {
        const std::string id = Run(std::string("timeout 10 xdotool search --sync --name ") + kTitle);
        bool ok = !id.empty();
        ok = ok && std::system(("timeout 10 xdotool windowfocus --sync " + id).c_str()) == 0;
        ok = ok && std::system("xdotool keydown w") == 0;
        const bool sawDown = ok && WaitForKeys(device, 1, 0);
        // Sent even when the press was not seen, so that W is not left held down on the X server.
        std::system("sleep 0.1; xdotool keyup w");
        // Both keys also read 0 when nothing was ever pressed, so a release counts only after the
        // press was seen.
        const bool sawUp = sawDown && WaitForKeys(device, 0, 0);
        std::printf("window %s, W down seen: %d, W up seen: %d\n", id.c_str(), sawDown, sawUp);
        result = sawDown && sawUp ? 0 : 1;
    });
    platform::Message message;
    while (result.load() < 0)
        platform::MainQueue::Instance().Peek(message);
    engine.join();
    std::printf(result == 0 ? "keyboard under X: ok\n" : "FAIL: key presses not seen\n");
    return result.load();
}
