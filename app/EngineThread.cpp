/*
 * Carries the engine's work on its own thread and passes its failures to the main thread. Start
 * stores the window and size and launches EngineThreadMain, which gathers the services from the
 * facade, wires them, runs the mission and then tidies up whether or not that threw. A failure
 * goes into a slot guarded by a mutex, and the finished flag is raised last, so whoever sees the
 * flag can already collect the failure.
 */
#include "app/EngineThread.h"

#include <mutex>

#include "app/EngineFailure.h"
#include "app/EngineFlags.h"
#include "app/EngineWiring.h"
#include "app/SystemCheck.h"
#include "app/facade/EngineFacade.h"
#include "audio/SoundSystem.h"
#include "platform/EndSignals.h"

namespace {
std::mutex failureGuard;
std::exception_ptr engineFailure;
}  // namespace

void StoreEngineFailure(std::exception_ptr failure)
{
    std::lock_guard<std::mutex> lock(failureGuard);
    // The first failure wins: if the mission throws and the later destruction of the camera
    // objects throws too, the mission's is kept unless it was taken in between.
    if (!engineFailure)
        engineFailure = failure;
}

std::exception_ptr TakeEngineFailure()
{
    std::lock_guard<std::mutex> lock(failureGuard);
    std::exception_ptr failure = engineFailure;
    engineFailure = nullptr;
    return failure;
}

EngineThread::~EngineThread()
{
    if (thread.joinable())
        thread.join();
}

void EngineThread::Start(WindowHandle owner, std::int32_t w, std::int32_t h)
{
    // Set before the thread is made, because the new thread reads them through the getters without
    // a lock.
    window = owner;
    width = w;
    height = h;
    if (!thread.joinable())
        thread = std::thread(EngineThreadMain, this);
}

void EngineThread::OnNotify(std::int32_t value)
{
    HandleMusicEvents(EngineFacade::Instance()->GetSoundSystem(nullptr), value);
}

int EngineThreadMain(EngineThread* engine)
{
    engineRunning.store(1);
    // An end signal stops the game where it is, as a quit answered Yes would.
    platform::StopAtEndPoints();
    EngineFacade* facade = EngineFacade::Instance();
    const WindowHandle window = engine->GetWindowHandle();
    const std::int32_t width = engine->GetWidth();
    const std::int32_t height = engine->GetHeight();

    // Declared outside the try so that the cleanup can see how far the setup got; whatever was not
    // reached stays null.
    GLCamera* camera = nullptr;
    CameraBody* body = nullptr;
    TexturedRenderer* renderer = nullptr;
    try {
        camera = facade->NewCamera();
        body = facade->NewCameraBody(AsCamera(camera));
        renderer = facade->GetRenderer(window, width, height, CameraOf(body));
        ModelToolkit* toolkit = facade->GetModelToolkit();
        SkeletalAnimator* animator = facade->GetSkeletalAnimator();
        MotionController* motion = facade->GetMotionController();
        CollisionWorld* collision = facade->GetCollisionWorld();
        KeyboardDevice* keyboard = facade->GetKeyboard(window);
        SoundSystem* sound = facade->GetSoundSystem(window);
        Mission* mission = facade->GetMission(window, width, height);
        CameraFollowBrain* brain = facade->GetCameraFollowBrain();
        FreeMoveController* freeMove = facade->GetFreeMoveController();

        ConnectFreeMove(freeMove, keyboard, brain);
        const bool passed = CheckSystem(window);
        // The animator and the brain are left out of this test, so a null one does not stop the
        // mission from running.
        const bool complete = camera && body && freeMove && renderer && toolkit && motion && collision && keyboard &&
                              sound && mission;
        if (passed && complete)
            RunMission(mission, body, freeMove, renderer, sound, toolkit, animator, motion, keyboard, collision);
    } catch (const platform::EndRequested&) {
        // Not a failure: the thread finishes as after a quit.
    } catch (...) {
        // Reported on the main thread with the application's texts and boxes.
        StoreEngineFailure(std::current_exception());
    }
    try {
        // Both pointers hold the exact objects the factory made, so their addresses are the
        // recorded ones.
        void* cameraObject = camera;
        void* bodyObject = body;
        facade->Destroy(cameraObject);
        facade->Destroy(bodyObject);
        camera = nullptr;
        body = nullptr;
    } catch (...) {
        StoreEngineFailure(std::current_exception());
    }
    // Has to come before the finished flag, which makes the pump post its quit and lets the main
    // thread move on to teardown.
    ReleaseRendererContext(renderer);
    engineFinished.store(1);
    return 1;
}
