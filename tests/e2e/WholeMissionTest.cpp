/*
 * Plays the whole mission once with a bot at the keyboard, in an offscreen window, and then checks
 * what was logged, heard and photographed. The test hands RunMission a renderer that calls back
 * around each frame: before drawing, the bot reads the scene and sets the keys and the log takes a
 * record, and the swap observer later takes the screenshots and stage measurements. These
 * callbacks share the test's local variables, so the observer is removed once the run is over.
 * RunWithTheTestsWorld is installed through SetMissionRun and finds its data through a global
 * pointer, which must be set while RunMission runs. Checks, trace and release of objects follow in
 * that order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <random>
#include <sstream>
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
#include "platform/SteppedClock.h"
#include "platform/GlContext.h"
#include "platform/MainQueue.h"
#include "platform/Window.h"
#include "render/GLCamera.h"
#include "render/ModelToolkit.h"
#include "render/OverlayList.h"
#include "render/TexturedRenderer.h"
#include "scene/BrainMath.h"
#include "scene/CameraBody.h"
#include "scene/FreeMoveController.h"
#include "render/SkeletalAnimator.h"
#include "scene/SceneObject.h"
#include "scene/KeyboardDevice.h"
#include "tests/e2e/BotKeyboard.h"
#include "tests/e2e/FrameProbe.h"
#include "tests/e2e/MissionBot.h"
#include "tests/e2e/MissionChecks.h"
#include "tests/e2e/MissionLog.h"
#include "tests/e2e/RecordingSound.h"
#include "tests/support/FactoryScope.h"
#include "tests/support/StageView.h"

namespace {

// The window, the renderer, the frame probe, the mission and the screenshot thresholds all take
// this one size, so they agree on what a pixel is.
constexpr int Width = 640;
constexpr int Height = 480;
// A frame whose object map holds this key counts as one with the whole cast; the screenshots, the
// projection and the final release depend on it.
constexpr ObjectKey PlayerKey = 3;
// Sections count from 0 to 13: 4 to 12 are played with the fighters, and 13, the one above
// LastPlay, is the ending.
constexpr int FirstPlay = 4, LastPlay = 12;

// The brains' draws from a fixed seed, so that two runs play alike.
class SeededRandom final : public RandomSource {
public:
    // The object registers its own address and the destructor clears it, so the seeded draws last
    // exactly as long as the object. Copying is deleted because the end of a copy would unregister
    // the source still in use.
    explicit SeededRandom(std::uint32_t seed) : engine(seed) { SetRandomSource(this); }
    ~SeededRandom() override { SetRandomSource(nullptr); }
    SeededRandom(const SeededRandom&) = delete;
    SeededRandom& operator=(const SeededRandom&) = delete;
    // The mask keeps 31 bits, so the cast can never give a negative number.
    std::int32_t Next() override { return static_cast<std::int32_t>(engine() & 0x7fffffff); }

private:
    // This engine reduces its seed modulo 2147483647 and replaces a zero by 1, so the seeds 0, 1
    // and 2147483647 all give the same draws.
    std::minstd_rand engine;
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
        // This has to come before the drawing: it chooses the keys, records the frame, and sets
        // the section to photograph and the objects that the swap observer reads.
        before(viewer, objects, overlay);
        TexturedRenderer::RenderFrame(viewer, objects, overlay);
        after();
    }

private:
    Before before;
    std::function<void()> after;
};

// What the test puts round the program's own run of the mission.
struct AroundTheRun {
    std::uint32_t seed;
    // Becomes framesBefore in every recorded sound call, which ties the sounds to the frames of
    // the log.
    std::function<int()> framesDrawn;
    MissionRun programsRun;  // the run the program's wiring makes
    std::vector<RecordingSound::Entry> heard;  // the sound calls the run made
};
// RunWithTheTestsWorld has the fixed parameters of a mission run and no room for the test's data,
// so it comes through this pointer. It is dereferenced unchecked and must be set before RunMission
// starts.
AroundTheRun* aroundTheRun = nullptr;

// The mission's run as the program's wiring makes it, inside the test's world: game time from
// drawn frames, the brains' draws from the seed, and the sound system seen through a recorder.
void RunWithTheTestsWorld(Mission* mission, CameraBody* viewer, FreeMoveController* freeMove,
                          TexturedRenderer* renderer, SoundInterface* sound, ModelToolkit* toolkit,
                          SkeletalAnimator* animator, MotionController* motion, KeyboardDevice* keyboard,
                          CollisionWorld* collision)
{
    AroundTheRun& around = *aroundTheRun;
    platform::SteppedClock clock;
    SeededRandom random(around.seed);
    // The recorder wraps the sound system that the wiring passed in, and only the recorder's
    // address goes on to the program's run, so calls made through that argument are noted.
    RecordingSound recording(*sound, around.framesDrawn);
    try {
        around.programsRun(mission, viewer, freeMove, renderer, &recording, toolkit, animator, motion, keyboard,
                           collision);
    } catch (...) {
        // The recorder ends with this function, so its entries are copied out on the failing path
        // too. The test catches standard exceptions and goes on to check the sounds heard up to
        // that point.
        around.heard = recording.Entries();
        throw;
    }
    around.heard = recording.Entries();
}

WindowHandle OffscreenWindow()
{
    // The final 0 keeps a driver already set in the environment. SDL reads the variable when video
    // starts, so it must be set before InitializeVideo.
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

// The music's end notices reach the sound system from the main queue, as the main window's
// pump would pass them on.
void PassMusicEvents(SoundSystem* sound)
{
    platform::Message message;
    // Runs after each drawn frame until the queue has nothing more to give. Messages with another
    // id get no handling here.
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
    // The map holds the pointers copied from the last frame that showed the player. Objects go
    // before the models, because a scene object is built on a model and should not outlive it.
    for (const auto& [key, object] : lastObjects)
        toolkit->DestroySceneObject(object);
    for (auto& [key, model] : mission.GetModels())
        toolkit->ReleaseModel(model);
    // The map would otherwise keep pointers to models that have just been released.
    mission.GetModels().clear();
    for (SectionRunner* runner : mission.GetRunners()) {
        // Destroy gets the address that TrackedAddress gives for the runner, not the SectionRunner
        // pointer itself; the cast only drops the const.
        void* object = const_cast<void*>(TrackedAddress(runner));
        facade->Destroy(object);
    }
    // The test holds no pointers to these, so the factory scope is asked for the live objects of
    // each type.
    for (TypeCode code : {Code::FighterController, Code::CommandedFighterController, Code::MeleeBrain}) {
        for (void* object : scope.LiveObjectsOf(code))
            facade->Destroy(object);
    }
}

// How the run went, to compare with another run: each section's length and where every
// fighter stood at its end.
std::string Trace(const MissionLog& log)
{
    std::ostringstream out;
    // Fixed notation with three decimals gives every number one form, so two traces can be
    // compared as plain text.
    out << std::fixed << std::setprecision(3);
    const std::vector<FrameRecord>& frames = log.Frames();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Only the last frame of each stretch with the same section is written. For frames in
        // sections 0, 0, 1 the first is skipped, the second closes section 0, and the third closes
        // section 1 because the log ends there.
        if (i + 1 < frames.size() && frames[i + 1].section == frames[i].section)
            continue;
        out << "section " << frames[i].section << ": " << frames[i].frame << " frames";
        for (const FrameRecord::Figure& figure : frames[i].figures) {
            if (figure.kind == Kind::Player || figure.kind == Kind::Enemy || figure.kind == Kind::Monster)
                out << "; " << figure.key << " at (" << figure.position[0] << ", " << figure.position[1] << ", "
                    << figure.position[2] << ") hp " << figure.hitPoints << " lives " << figure.lives;
        }
        out << "\n";
    }
    return out.str();
}

// The player's last few seconds, for a run that failed on the way.
void PrintLastFrames(const MissionLog& log)
{
    // Every tenth of the last 200 frames is printed: a log of 1000 frames gives 800, 810 and so on
    // to 990. A shorter log starts at 0.
    for (int i = std::max(0, log.Count() - 200); i < log.Count(); i += 10) {
        const FrameRecord& frame = log.Frames()[static_cast<std::size_t>(i)];
        const FrameRecord::Figure* player = frame.Player();
        std::printf("section %d frame %d, keys", frame.section, frame.frame);
        for (int key : frame.keys)
            std::printf(" %d", key);
        if (player)
            std::printf(", the player at (%.1f, %.1f, %.1f) facing (%.2f, %.2f) in action %d", player->position[0],
                        player->position[1], player->position[2], player->forward[0], player->forward[2],
                        player->action);
        std::printf("\n");
    }
}

// The brains' seed: WHOLE_MISSION_SEED when set, so that other paths through the game can be
// played, and a fixed one otherwise.
std::uint32_t BrainSeed()
{
    const char* text = std::getenv("WHOLE_MISSION_SEED");
    if (!text || !*text)
        return 20261219;
    char* end = nullptr;
    const unsigned long long seed = std::strtoull(text, &end, 10);
    // The whole text must be digits that strtoull can use, so "12x" is refused because end stops
    // at the x. Values too large for strtoull come back as its maximum and fail the range test. A
    // refused seed marks the test as failed, but the run still goes on with the fixed one.
    if (*end != '\0' || seed > 0xffffffffULL) {
        ADD_FAILURE() << "WHOLE_MISSION_SEED is not a whole number below 2^32: " << text;
        return 20261219;
    }
    std::printf("the brains' seed: %llu\n", seed);
    return static_cast<std::uint32_t>(seed);
}

void Expect(const MissionChecks::Problems& problems, const char* what)
{
    // The problems are joined so that one failure shows the full list. EXPECT_TRUE does not leave
    // the test, so the later checks and the release of objects still happen.
    std::string list;
    for (const std::string& problem : problems)
        list += "\n  " + problem;
    EXPECT_TRUE(problems.empty()) << what << ":" << list;
}

TEST(WholeMission, TheBotPlaysFromTheSplashToTheEndOfTheEnding)
{
    const std::filesystem::path build = BRAWLER_BUILD_DIR;
    ASSERT_TRUE(std::filesystem::exists(build / "resource" / "model" / "Map1.mdl")) << "the build wrote no resource set";
    const char* shotFolder = std::getenv("WHOLE_MISSION_SHOTS");
    const std::filesystem::path shots = build / "screenshots" / (shotFolder ? shotFolder : "mission");
    std::filesystem::create_directories(shots);
    // Old pictures are removed under the same names the swap observer writes, so a file found
    // afterwards comes from this run.
    for (int s = 0; s < 14; ++s) {
        char name[32];
        std::snprintf(name, sizeof name, "section-%02d.png", s);
        std::filesystem::remove(shots / name);
    }
    if (const char* path = std::getenv("WHOLE_MISSION_TRACE"))
        std::filesystem::remove(path);  // no trace of an earlier run stands in for this one's
    std::filesystem::current_path(build);

    // OpenAL's output that needs no sound card, unless the run names another.
    setenv("ALSOFT_DRIVERS", "null", 0);
    const std::uint32_t seed = BrainSeed();
    FactoryScope scope{{RegisterProgramTypes}};
    EngineFacade* facade = EngineFacade::Instance();
    const WindowHandle window = OffscreenWindow();
    ASSERT_NE(window, nullptr) << "no window on the offscreen driver";

    GLCamera* camera = facade->NewCamera();
    CameraBody* viewer = facade->NewCameraBody(AsCamera(camera));
    auto source = std::make_unique<BotKeyboard>(window);
    // The raw pointer is taken before the move, which empties source. It stays usable because the
    // keyboard device now owns the object and lives to the end of the test.
    BotKeyboard* keys = source.get();
    KeyboardDevice keyboard(std::move(source));
    SoundSystem* sound = facade->GetSoundSystem(window);
    ASSERT_TRUE(sound && sound->HasDevice()) << "no sound device (ALSOFT_DRIVERS=null expected)";

    MissionBot bot;
    MissionLog log;
    int readsAtLastFrame = 0;
    // -1 means that no screenshot is wanted.
    int shootSection = -1;
    std::map<int, FrameProbe::Picture> pictures;
    ObjectMap lastObjects;  // the whole cast as last drawn
    // The probe needs the renderer, and the renderer needs the callback that uses the probe. The
    // pointer breaks this circle and is filled in before the mission draws its first frame.
    FrameProbe* probe = nullptr;
    StageView stageView;
    ObjectMap* frameObjects = nullptr;  // what the frame being drawn shows
    auto before = [&](CameraBody* frameViewer, ObjectMap* objects, OverlayList* overlay) {
        frameObjects = objects;
        // True when the game has read the keyboard since the last keys were set: with 7 reads
        // noted then and 8 now, the bot learns that its tap was there to be seen.
        const bool tapTaken = keys->Reads() > readsAtLastFrame;
        MissionBot::Frame frame = bot.See(frameViewer, objects, overlay, tapTaken);
        keys->Hold(frame.held, frame.tapped);
        readsAtLastFrame = keys->Reads();
        shootSection = frame.shoot ? bot.Section() : -1;
        std::set<int> pressed = frame.held;
        pressed.insert(frame.tapped.begin(), frame.tapped.end());
        log.Record(bot.Section(), bot.Reports().empty() ? 0 : bot.Reports().back().frames, frameViewer, objects,
                   overlay, pressed);
        if (objects && objects->count(PlayerKey)) {
            // Copies the map but not the objects, so the pointers remain at hand for screenshots
            // and for the release at the end.
            lastObjects = *objects;
            SceneObject* player = objects->at(PlayerKey);
            const FrameProbe::Projection at =
                probe->Project(frameViewer, {player->GetPosition(0), player->GetPosition(1), player->GetPosition(2)});
            // Last() is the record made just above, so the projection has to be stored after
            // Record.
            log.Last().playerProjected = at.known;
            log.Last().playerInWindow = at.inside;
        }
    };
    DrivenRenderer renderer(window, AsCamera(camera), before, [&] { PassMusicEvents(sound); });
    ASSERT_TRUE(renderer.HasContext()) << "no GL context on the offscreen driver";
    FrameProbe frameProbe(renderer, Width, Height);
    probe = &frameProbe;
    platform::SetSwapObserver([&] {
        if (shootSection >= 0) {
            char name[32];
            std::snprintf(name, sizeof name, "section-%02d.png", shootSection);
            // Outside the played sections the probe gets no player. The count guards the at()
            // below, which would throw for a missing key.
            const bool gameplay = shootSection >= FirstPlay && shootSection <= LastPlay && lastObjects.count(PlayerKey);
            pictures[shootSection] =
                frameProbe.Shoot(shots / name, viewer, gameplay ? lastObjects.at(PlayerKey) : nullptr);
            shootSection = -1;
        }
        // After the screenshot, which reads the frame's depth: the stage's view clears it.
        if (frameObjects) {
            const int section = bot.Section();
            stageView.Frame(section, *frameObjects, viewer, platform::SteppedClock::DefaultStepMs,
                            section >= FirstPlay && section <= LastPlay);
            if (section > LastPlay)
                stageView.EndingFrame(*frameObjects, viewer);
        }
    });

    Mission* mission = facade->GetMission(window, Width, Height);
    FreeMoveController* freeMove = facade->GetFreeMoveController();
    ConnectFreeMove(freeMove, &keyboard, facade->GetCameraFollowBrain());
    // The program's own run, with the test's clock, brains' draws and recorder round it.
    AroundTheRun around{seed, [&] { return log.Count(); }, SetMissionRun(RunWithTheTestsWorld), {}};
    // SetMissionRun has returned the program's own run, now kept in programsRun for
    // RunWithTheTestsWorld to call and for the test to put back.
    aroundTheRun = &around;
    try {
        RunMission(mission, viewer, freeMove, &renderer, sound, facade->GetModelToolkit(),
                   facade->GetSkeletalAnimator(), facade->GetMotionController(), &keyboard,
                   facade->GetCollisionWorld());
    } catch (const std::exception& failure) {
        ADD_FAILURE() << failure.what();
        PrintLastFrames(log);
    }
    SetMissionRun(around.programsRun);
    aroundTheRun = nullptr;
    // The observer holds references to local variables of this test and must not be called after
    // they are gone.
    platform::SetSwapObserver({});

    for (const MissionBot::SectionReport& report : bot.Reports()) {
        const auto picture = pictures.find(report.section);
        std::printf("section %2d: %6d frames, player died %d times, %d lives and %d hit points left; ",
                    report.section, report.frames, report.playerDeaths, report.livesLeft, report.hitPoints);
        if (picture == pictures.end()) {
            std::printf("no screenshot\n");
            ADD_FAILURE() << "no screenshot in section " << report.section;
            continue;
        }
        std::printf("screenshot of %d colours, the player on %d pixels (%d shown)\n", picture->second.colours,
                    picture->second.playerPixels, picture->second.playerShown);
        // The splash is text alone; every other section shows a scene.
        if (report.section > 0) {
            EXPECT_GE(picture->second.colours, 64) << "a flat screenshot in section " << report.section;
        }
        if (report.section >= FirstPlay && report.section <= LastPlay) {
            // Whole-number form of at least 0.3 percent of the window: 640 * 480 * 3 is 921600, so
            // 922 pixels pass and 921 do not.
            EXPECT_GE(picture->second.playerPixels * 1000, Width * Height * 3)
                << "the player hardly shows in the screenshot of section " << report.section;
            // Walls and railings may hide much of the player, never all of it.
            EXPECT_GT(picture->second.playerShown, 0)
                << "the screenshot of section " << report.section << " does not show the player";
            // The fighters cast shadows that darken what they fall on.
            const FrameProbe::Picture& shot = picture->second;
            std::printf("            shadows on %d pixels; across %d of their edges, %d darker inside\n",
                        shot.shadowPixels, shot.shadowEdges, shot.darkerEdges);
            // Needed beside the next check, which would hold for no edges at all, as 0 >= 0. With
            // 10 edges, that one asks for at least 5 darker inside.
            EXPECT_GT(shot.shadowEdges, 0) << "no shadow in the screenshot of section " << report.section;
            EXPECT_GE(shot.darkerEdges * 2, shot.shadowEdges)
                << "the shadows did not darken the screenshot of section " << report.section;
        }
    }
    stageView.Print();
    for (int s = FirstPlay; s <= LastPlay; ++s) {
        const StageView::Figures& f = stageView.Of(s);
        if (f.measured == 0)
            continue;
        EXPECT_LE(f.longestHiddenMs, 1000) << "the stage hid the player wholly in section " << s;
        // At least 95 percent, without division: of 200 measured frames, 190 must show the player
        // well.
        EXPECT_GE(f.wellSeen * 100, f.measured * 95) << "the stage covered the player in section " << s;
        EXPECT_EQ(f.offScreen, 0) << "the settled camera lost the player in section " << s;
    }
    const StageView::Ending& ending = stageView.EndingFigures();
    // Without any close-up frames the zero expected below would prove nothing; the same goes for
    // the pan.
    EXPECT_GT(ending.closeUpFrames, 0);
    EXPECT_EQ(ending.topOutside, 0) << "the close-up cut off the monster's top";
    EXPECT_GT(ending.panFrames, 0);
    EXPECT_EQ(ending.eyeInWall, 0) << "the pan's eye passed through a drawn wall";
    // The walls are drawn clear of the fighters.
    for (int s = FirstPlay; s <= LastPlay; ++s) {
        const StageView::Figures& f = stageView.Of(s);
        EXPECT_LE(f.deepestVertex, 5.0f) << "a fighter's limb showed through a drawn wall in section " << s;
    }
    Expect(MissionChecks::SectionsEndByTheirRules(log), "the sections");
    Expect(MissionChecks::CameraKeepsThePlayerInView(log), "the camera");
    Expect(MissionChecks::TheFightIsReal(log, bot.standStillSection), "the fight");
    Expect(MissionChecks::FightersArePosed(log), "the poses");
    Expect(MissionChecks::MusicAndEffectsPlay(log, around.heard), "the sound");
    Expect(MissionChecks::CutscenesAndTitlePlayInFull(log), "the cutscenes and the title");
    Expect(MissionChecks::EndingPlaysInFull(log), "the ending");

    // Two runs play alike: ctest compares the traces two runs write.
    const std::string trace = Trace(log);
    std::printf("%s", trace.c_str());
    if (const char* path = std::getenv("WHOLE_MISSION_TRACE"))
        std::ofstream(path) << trace;

    // Comes after the last use of the objects and while the scope, which is asked for the
    // controllers, still exists.
    ReleaseWhatTheRunLeft(lastObjects, *mission, scope);
    facade->Destroy(camera);
    facade->Destroy(viewer);
}

}  // namespace
