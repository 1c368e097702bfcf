#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/EngineWiring.h"
#include "app/MessagePump.h"
#include "app/ProgramTypes.h"
#include "app/facade/EngineFacade.h"
#include "audio/SoundSystem.h"
#include "game/Mission.h"
#include "game/SectionRunner.h"
#include "platform/Clock.h"
#include "platform/GlContext.h"
#include "platform/MainQueue.h"
#include "platform/Window.h"
#include "render/GLCamera.h"
#include "render/ModelToolkit.h"
#include "render/OverlayList.h"
#include "render/TexturedRenderer.h"
#include "scene/CameraBody.h"
#include "scene/KeyboardDevice.h"
#include "tests/e2e/BotKeyboard.h"
#include "tests/e2e/MissionBot.h"
#include "tests/render/PngFile.h"
#include "tests/support/FactoryScope.h"

namespace {

constexpr int Width = 640;
constexpr int Height = 480;
constexpr std::uint32_t FrameMs = 15;

// The program's clock for this run: every drawn frame takes 15 ms and a sleep its own length,
// so the game keeps its timing however fast the frames are drawn.
class FrameClock final : public platform::Clock {
public:
    FrameClock() { platform::SetSystemClock(this); }
    ~FrameClock() override { platform::SetSystemClock(nullptr); }
    FrameClock(const FrameClock&) = delete;
    FrameClock& operator=(const FrameClock&) = delete;

    std::uint32_t Milliseconds() override { return now; }
    void Sleep(std::uint32_t milliseconds) override { now += milliseconds; }
    void NextFrame() { now += FrameMs; }

private:
    std::uint32_t now = 1000;
};

// The renderer the program makes, with a turn for the test before and after each frame.
class DrivenRenderer final : public TexturedRenderer {
public:
    using Before = std::function<void(CameraBody*, ObjectMap*, OverlayList*)>;
    DrivenRenderer(WindowHandle window, Camera* camera, Before before, std::function<void()> after)
        : TexturedRenderer(window, Width, Height, camera), before(std::move(before)), after(std::move(after))
    {
    }
    void RenderFrame(CameraBody* viewer, ObjectMap* objects, OverlayList* overlay) override
    {
        before(viewer, objects, overlay);
        TexturedRenderer::RenderFrame(viewer, objects, overlay);
        after();
    }

private:
    Before before;
    std::function<void()> after;
};

WindowHandle OffscreenWindow()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!platform::InitializeVideo())
        return nullptr;
    platform::WindowSpec spec;
    spec.title = "whole mission";
    spec.width = Width;
    spec.height = Height;
    spec.visible = false;
    return platform::CreateAppWindow(spec, nullptr, nullptr);
}

// Writes the frame being presented as section-NN.png; false for a picture of one colour.
bool SaveFrame(const std::filesystem::path& folder, int section)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(Width) * Height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    char name[32];
    std::snprintf(name, sizeof name, "section-%02d.png", section);
    if (!WritePng((folder / name).string(), Width, Height, pixels))
        return false;
    for (std::size_t i = 4; i < pixels.size(); i += 4) {
        if (pixels[i] != pixels[0] || pixels[i + 1] != pixels[1] || pixels[i + 2] != pixels[2])
            return true;
    }
    return false;
}

// The music's end notices reach the sound system from the main queue, as the main window's
// pump would pass them on.
void PassMusicEvents(SoundSystem* sound)
{
    platform::Message message;
    while (platform::MainQueue::Instance().Peek(message)) {
        if (message.id == MusicEventMessage)
            sound->HandleMusicEvents(static_cast<std::int32_t>(message.lparam));
    }
}

// Gives back what the program leaves to the end of the process: the objects of the last
// section with the mission's models, the runners, and the controllers with their brain.
void ReleaseWhatTheRunLeft(const ObjectMap& lastObjects, Mission& mission, FactoryScope& scope)
{
    EngineFacade* facade = EngineFacade::Instance();
    ModelToolkit* toolkit = facade->GetModelToolkit();
    for (const auto& [key, object] : lastObjects)
        toolkit->DestroySceneObject(object);
    for (auto& [key, model] : mission.GetModels())
        toolkit->ReleaseModel(model);
    mission.GetModels().clear();
    for (SectionRunner* runner : mission.GetRunners()) {
        void* object = const_cast<void*>(TrackedAddress(runner));
        facade->Destroy(object);
    }
    for (TypeCode code : {Code::FighterController, Code::CommandedFighterController, Code::MeleeBrain}) {
        for (void* object : scope.LiveObjectsOf(code))
            facade->Destroy(object);
    }
}

TEST(WholeMission, TheBotPlaysFromTheSplashToTheEndOfTheEnding)
{
    const std::filesystem::path build = BRAWLER_BUILD_DIR;
    ASSERT_TRUE(std::filesystem::exists(build / "resource" / "model" / "Map1.mdl")) << "the build wrote no resource set";
    const std::filesystem::path shots = build / "screenshots" / "mission";
    std::filesystem::create_directories(shots);
    for (int s = 0; s < 14; ++s) {
        char name[32];
        std::snprintf(name, sizeof name, "section-%02d.png", s);
        std::filesystem::remove(shots / name);
    }
    std::filesystem::current_path(build);

    // OpenAL's output that needs no sound card, unless the run names another.
    setenv("ALSOFT_DRIVERS", "null", 0);
    FrameClock clock;
    FactoryScope scope{{RegisterProgramTypes}};
    EngineFacade* facade = EngineFacade::Instance();
    const WindowHandle window = OffscreenWindow();
    ASSERT_NE(window, nullptr) << "no window on the offscreen driver";

    GLCamera* camera = facade->NewCamera();
    CameraBody* viewer = facade->NewCameraBody(AsCamera(camera));
    auto source = std::make_unique<BotKeyboard>(window);
    BotKeyboard* keys = source.get();
    KeyboardDevice keyboard(std::move(source));
    SoundSystem* sound = facade->GetSoundSystem(window);
    ASSERT_TRUE(sound && sound->HasDevice()) << "no sound device (ALSOFT_DRIVERS=null expected)";

    MissionBot bot;
    int readsAtLastFrame = 0;
    int shootSection = -1;
    std::vector<int> blankShots;
    std::set<std::string> endingTexts;
    ObjectMap lastObjects;  // the whole cast as last drawn
    auto before = [&](CameraBody* frameViewer, ObjectMap* objects, OverlayList* overlay) {
        const bool tapTaken = keys->Reads() > readsAtLastFrame;
        MissionBot::Frame frame = bot.See(frameViewer, objects, overlay, tapTaken);
        keys->Hold(frame.held, frame.tapped);
        readsAtLastFrame = keys->Reads();
        shootSection = frame.shoot ? bot.Section() : -1;
        if (objects && objects->count(3))
            lastObjects = *objects;
        if (bot.Section() == 13 && overlay) {
            for (const OverlayItem* item : *overlay)
                endingTexts.insert(item->text ? item->text : "");
        }
    };
    platform::SetSwapObserver([&] {
        if (shootSection >= 0 && !SaveFrame(shots, shootSection))
            blankShots.push_back(shootSection);
        shootSection = -1;
    });
    DrivenRenderer renderer(window, AsCamera(camera), before, [&] {
        clock.NextFrame();
        PassMusicEvents(sound);
    });
    ASSERT_TRUE(renderer.HasContext()) << "no GL context on the offscreen driver";

    Mission* mission = facade->GetMission(window, Width, Height);
    FreeMoveController* freeMove = facade->GetFreeMoveController();
    ConnectFreeMove(freeMove, &keyboard, facade->GetCameraFollowBrain());
    GameInterface* game = mission;
    try {
        game->Run(viewer, freeMove, &renderer, sound, facade->GetModelToolkit(), facade->GetSkeletalAnimator(),
                  facade->GetMotionController(), &keyboard, facade->GetCollisionWorld());
    } catch (const std::exception& failure) {
        ADD_FAILURE() << failure.what();
    }
    platform::SetSwapObserver({});

    std::vector<int> sections;
    for (const MissionBot::SectionReport& report : bot.Reports()) {
        sections.push_back(report.section);
        std::printf("section %2d: %6d frames, player died %d times, %d lives and %d hit points left%s\n",
                    report.section, report.frames, report.playerDeaths, report.livesLeft, report.hitPoints,
                    report.shot ? "" : ", no screenshot");
        EXPECT_TRUE(report.shot) << "no screenshot in section " << report.section;
    }
    EXPECT_EQ(sections, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_TRUE(blankShots.empty()) << "a screenshot of one colour, first in section " << blankShots.front();
    EXPECT_TRUE(endingTexts.count("Thank You For Playing!"));
    EXPECT_TRUE(endingTexts.count("To Be Continued......"));

    ReleaseWhatTheRunLeft(lastObjects, *mission, scope);
    facade->Destroy(camera);
    facade->Destroy(viewer);
}

}  // namespace
