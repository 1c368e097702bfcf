/*
 * Plays the ending as a fixed sequence of blocking stages: a fade to a new setting, three camera
 * passes around the monster, a glide back to the player, and two closing texts. Each camera stage
 * runs its own frame loop until a position, a count of roars or the end of a motion stops it. The
 * stages share the viewer's move motion and the monster's current action, so each one starts from
 * what the one before left behind. They must therefore run in the order Run gives them.
 */
#include "game/EndingRunner.h"

#include "app/vecmath/VectorMath.h"
#include "audio/SoundInterface.h"
#include "game/ScriptSupport.h"
#include "physics/MotionController.h"
#include "platform/Clock.h"
#include "render/Animator.h"
#include "render/OverlayList.h"
#include "render/Renderer.h"
#include "render/TextMeasurer.h"
#include "scene/Actor.h"
#include "scene/BrainMath.h"
#include "scene/CameraBody.h"
#include "scene/StepTimers.h"

namespace {
constexpr ObjectKey MonsterKey = 9;
constexpr std::int32_t EndingMusic = 6;
constexpr ColourRef White = 0x00FFFFFF;
// 200 short of the x of 3450 at which Run spawns the monster.
constexpr float PanEndX = 3250.0f;
constexpr float GlideBox = 30.0f;

struct Point {
    float x, y, z;
};

// Returns a copy, so the point stays where it was taken while the entity moves on.
Point PositionOf(Entity* entity)
{
    return {entity->GetPosition(0), entity->GetPosition(1), entity->GetPosition(2)};
}

// Starts the fade and draws it through before returning, so callers can change the scene on the
// next line. A null overlay means no texts are drawn.
void Fade(Renderer* renderer, bool in, float ms, FadeMode mode, CameraBody* viewer, ObjectMap* objects,
          OverlayList* overlay)
{
    if (in)
        renderer->FadeIn(ms, mode, nullptr);
    else
        renderer->FadeOut(ms, mode, nullptr);
    script::DrawUntilFaded(renderer, viewer, objects, overlay);
}

// Restarts the motion's time at 0 but leaves its end time as it was. A caller that needs a time
// limit sets it afterwards, as the walk in GlideBack does.
void SetMove(Motion* move, float speed, float dx, float dy, float dz, std::int32_t mode)
{
    move->SetSpeed(speed);
    move->SetAcceleration(0.0f);
    move->SetDirection(dx, dy, dz);
    move->SetTime(0.0f);
    move->SetMode(mode);
}
}  // namespace

EndingRunner::EndingRunner(WindowHandle window, float width, float height)
    : SectionRunner(window, width, height, DefaultMaxStep)
{
}

EndingRunner::~EndingRunner() = default;

// Returns false both when something needed is absent and after the whole ending has played, so the
// result does not tell the two apart.
bool EndingRunner::Run(const RunArgs& args)
{
    SceneObject* player = script::ObjectAt(args, script::PlayerKey);
    // Fetched before the map entry is erased below, because this pointer is what puts the monster
    // back.
    SceneObject* monster = script::ObjectAt(args, MonsterKey);
    if (!player || !monster || !args.viewer || !args.renderer)
        return false;

    // The monster is not drawn while the old scene fades out.
    args.objects->erase(MonsterKey);
    Fade(args.renderer, false, 1500.0f, FadeScene, args.viewer, args.objects, nullptr);
    (*args.objects)[MonsterKey] = monster;

    const Point p = PositionOf(player);
    args.viewer->LookAt(p.x, p.y, p.z + 500.0f, p.x, p.y, p.z);
    if (auto* actor = dynamic_cast<Actor*>(monster))
        actor->SetSpawn(3450.0f, 1366.0f, -500.0f, -1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0, 7);
    // SetSpawn only records the new place, and Respawn applies it. This happens between the two
    // fades, so the jump is not seen.
    monster->Respawn();
    Fade(args.renderer, true, 1500.0f, FadeScene, args.viewer, args.objects, nullptr);

    Pan(args, player, monster);
    CloseUp(args, player, monster);
    Orbit(args, player, monster);
    FaceEachOther(monster, player);
    GlideBack(args, player, monster);
    ClosingTexts(args);
    return false;
}

// Draws one frame of the monster stages. Pose and camera are updated before rendering, and the
// clocks advance afterwards by the time the frame took, so that time takes effect in the next
// frame. The monster's own motion is not applied, so it acts on the spot.
void EndingRunner::MonsterFrame(const RunArgs& args, SceneObject* player, SceneObject* monster,
                                std::uint32_t& last, Countdown* wait, bool follow)
{
    if (args.motion)
        args.motion->StepSequence(monster);
    if (args.animator)
        args.animator->Animate(monster);
    if (args.measurer)
        args.measurer->UpdateEntity(monster);
    if (args.motion)
        args.motion->ApplyMotion(args.viewer);
    if (follow)
        args.viewer->SyncFromCamera();
    args.renderer->RenderFrame(args.viewer, args.objects, nullptr);
    const std::int32_t elapsed = script::TakeElapsed(last);
    args.viewer->AdvanceClocks(elapsed);
    player->AdvanceClocks(elapsed);
    monster->AdvanceClocks(elapsed);
    // AdvanceClocks does not know about the caller's countdown, so its time is added here.
    if (wait)
        wait->SetElapsed(wait->GetElapsed() + static_cast<float>(elapsed));
}

// The camera pans along the map while the monster roars, rests 500 ms, roars again.
void EndingRunner::Pan(const RunArgs& args, SceneObject* player, SceneObject* monster)
{
    Motion* move = args.viewer->GetMoveMotion();
    SetMove(move, 0.05f, 1.0f, 0.0f, 0.0f, 0);
    if (args.sound)
        args.sound->PlayMusic(EndingMusic);
    Countdown wait;
    bool roared = false;
    // Each stage reads the clock afresh, so time spent between stages is not charged to its first
    // frame.
    std::uint32_t last = script::ReadClock();
    for (;;) {
        if (args.viewer->GetPosition(0) >= PanEndX) {
            move->Stop();
            return;
        }
        // The roared flag makes idle moments alternate: one starts a roar, the next starts the 500
        // ms rest. During the rest the countdown has not expired, so this block is skipped.
        if (monster->GetBody().GetAction() == Action::None && wait.Expired()) {
            if (!roared) {
                monster->GetBody().SetAction(Action::Roar);
                roared = true;
            } else {
                wait.Start(500.0f);
                roared = false;
            }
        }
        MonsterFrame(args, player, monster, last, &wait, false);
    }
}

// A close-up: the roar in progress ends, two more follow in full.
void EndingRunner::CloseUp(const RunArgs& args, SceneObject* player, SceneObject* monster)
{
    const Point m = PositionOf(monster);
    args.viewer->LookAt(m.x, m.y + 50.0f, m.z + 100.0f, m.x, m.y + 50.0f, m.z);
    int roars = 0;
    std::uint32_t last = script::ReadClock();
    for (;;) {
        if (monster->GetBody().GetAction() == Action::None) {
            monster->GetBody().SetAction(Action::Roar);
            ++roars;
        }
        // The third roar is issued but not played here. It carries over into Orbit, whose first
        // scare waits for it to end.
        if (roars == 3)
            return;
        MonsterFrame(args, player, monster, last, nullptr, false);
    }
}

// The eye turns 120 degrees about the monster in 6000 ms while it scares and roars in turn.
void EndingRunner::Orbit(const RunArgs& args, SceneObject* player, SceneObject* monster)
{
    const Point m = PositionOf(monster);
    args.viewer->LookAt(m.x - 450.0f, m.y + 20.0f, m.z - 300.0f, m.x, m.y, m.z);
    Motion* move = args.viewer->GetMoveMotion();
    // Speed is in degrees per millisecond here: 0.02 × 6000 = 120 degrees.
    move->SetSpeed(0.02f);
    move->SetAcceleration(0.0f);
    move->SetCentre(m.x, m.y, m.z);
    move->SetAxis(0.0f, 1.0f, -0.5f);
    move->SetTime(0.0f);
    move->SetEndTime(6000.0f);
    move->SetMode(3);
    bool scareNext = true;
    std::uint32_t last = script::ReadClock();
    for (;;) {
        if (monster->GetBody().GetAction() == Action::None) {
            monster->GetBody().SetAction(scareNext ? Action::Scare : Action::Roar);
            scareNext = !scareNext;
        }
        // Mode -1 marks a finished motion. The monster's current action is left running, and
        // GlideBack waits for it before the walk begins.
        if (move->GetMode() == -1)
            return;
        MonsterFrame(args, player, monster, last, nullptr, true);
    }
}

void FaceEachOther(SceneObject* monster, SceneObject* player)
{
    // The height difference is left out, so the direction is level and the figures stay upright.
    // If both stand at the same x and z there is no direction, and their axes are left alone.
    float d[3] = {player->GetPosition(0) - monster->GetPosition(0), 0.0f,
                  player->GetPosition(2) - monster->GetPosition(2)};
    NormalizeVector3(d);
    if (d[0] == 0.0f && d[2] == 0.0f)
        return;
    float side[3] = {0.0f, 0.0f, 0.0f};
    PerpendicularTo(d, side);
    side[1] = 0.0f;
    // Keeps the side's z opposite in sign to the forward x. For a forward of (-1, 0, 0) a side of
    // (0, 0, -1) is flipped to (0, 0, 1), which matches the axes given to the monster's spawn in
    // Run.
    if ((d[0] > 0.0f && side[2] > 0.0f) || (d[0] < 0.0f && side[2] < 0.0f)) {
        side[0] = -side[0];
        side[2] = -side[2];
    }
    NormalizeVector3(side);
    const float up[3] = {0.0f, 1.0f, 0.0f};
    monster->SetAxes(d, side, up);
    d[0] = -d[0];
    side[0] = -side[0];
    player->SetAxes(d, side, up);
}

// The camera glides back beside the player, keeping the monster in view, while the monster
// walks at the player in 100 ms bursts. The glide ends inside the box around its aim, or
// once a long frame has carried the eye past the aim.
void EndingRunner::GlideBack(const RunArgs& args, SceneObject* player, SceneObject* monster)
{
    const Point p = PositionOf(player);
    const float aim[3] = {p.x - 200.0f, p.y + 20.0f, p.z};
    const Point eye = PositionOf(args.viewer);
    // Fixed at the start of the glide. The stop test below compares the remaining way with it.
    const float heading[3] = {aim[0] - eye.x, aim[1] - eye.y, aim[2] - eye.z};
    Motion* move = args.viewer->GetMoveMotion();
    SetMove(move, 0.3f, heading[0], heading[1], heading[2], 0);
    Motion* walk = monster->GetMoveMotion();
    std::uint32_t last = script::ReadClock();
    for (;;) {
        if (monster->GetBody().GetAction() == Action::None) {
            // A new burst starts only when the last has run out. It follows the monster's forward
            // axis, which FaceEachOther has to set first. At 0.2 for 100 ms, a burst covers 20
            // units.
            if (walk->GetMode() == -1) {
                SetMove(walk, 0.2f, monster->GetForward(0), monster->GetForward(1), monster->GetForward(2), 2);
                walk->SetEndTime(100.0f);
            }
            monster->GetBody().SetAction(Action::Walk);
        }
        const Point now = PositionOf(args.viewer);
        const float at[3] = {now.x, now.y, now.z};
        const float left[3] = {aim[0] - now.x, aim[1] - now.y, aim[2] - now.z};
        // The product turns negative once the eye is past the aim. With the aim 100 ahead, a frame
        // that jumps from 60 to 140 misses the box on both sides, but the remaining way is then
        // -40 and the product -4000, so the glide stops. An eye that starts on the aim stops at
        // once.
        if (IsWithinBox(at, aim, GlideBox) || DotProduct(left, heading) <= 0.0f) {
            move->Stop();
            return;
        }
        // This loop does not use MonsterFrame because here the monster's own motion has to be
        // applied too.
        if (args.motion) {
            args.motion->StepSequence(monster);
            args.motion->ApplyMotion(monster);
        }
        if (args.animator)
            args.animator->Animate(monster);
        if (args.measurer)
            args.measurer->UpdateEntity(monster);
        if (args.motion)
            args.motion->ApplyMotion(args.viewer);
        // The target is set after both have moved, so the view follows the monster's position in
        // this same frame.
        args.viewer->SetTarget(monster->GetPosition(0), monster->GetPosition(1), monster->GetPosition(2));
        args.viewer->SyncFromCamera();
        args.renderer->RenderFrame(args.viewer, args.objects, nullptr);
        const std::int32_t elapsed = script::TakeElapsed(last);
        args.viewer->AdvanceClocks(elapsed);
        player->AdvanceClocks(elapsed);
        monster->AdvanceClocks(elapsed);
    }
}

void EndingRunner::ClosingTexts(const RunArgs& args)
{
    Renderer* renderer = args.renderer;
    OverlayList texts;
    texts.Clear();
    {
        const char* thanks = "Thank You For Playing!";
        // The text is measured first so it can be placed around a point. On an 800 by 600 window
        // that is (400, 300) here and (640, 100) for the second text.
        const auto at = script::PlaceAround(width / 2, height / 2,
                                            script::Measure(args.measurer, thanks, texts.GetDefaultFont()));
        texts.AddText(thanks, at.x, at.y, White, nullptr);
    }
    Fade(renderer, true, 1000.0f, FadeOverlay, args.viewer, args.objects, &texts);
    // No frames are drawn during the sleep, so the last one stays on screen.
    platform::SystemClock().Sleep(1000);
    Fade(renderer, false, 1000.0f, FadeOverlay, args.viewer, args.objects, &texts);

    texts.Clear();
    {
        const char* more = "To Be Continued......";
        const auto at = script::PlaceAround(width * 8 / 10, height / 6,
                                            script::Measure(args.measurer, more, texts.GetDefaultFont()));
        texts.AddText(more, at.x, at.y, White, nullptr);
    }
    Fade(renderer, true, 1000.0f, FadeOverlay, args.viewer, args.objects, &texts);
    platform::SystemClock().Sleep(3000);
    Fade(renderer, false, 1000.0f, FadeScene, args.viewer, args.objects, &texts);
    platform::SystemClock().Sleep(2000);
    // The music started in Pan plays on through both texts and the final pause. Fades and sleeps
    // here add up to 10 seconds.
    if (args.sound)
        args.sound->StopMusic(EndingMusic);
}
