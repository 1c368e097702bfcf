/*
 * Judges and decorates the frames of a gameplay section. The base class's Step calls Compose after
 * the world has moved, and Compose adds the texts and returns the verdict that ends or continues
 * the base Run loop. The clear settings are read afresh in each judged frame, so they can be
 * changed between frames. The frame-rate text depends on the delta that the base class last
 * measured.
 */
#include "game/PlayRunner.h"

#include <cstdio>

#include "game/ScriptSupport.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "render/OverlayList.h"
#include "render/Renderer.h"
#include "scene/SceneObject.h"

namespace {
constexpr ObjectKey PlayerKey = 3;
constexpr std::uint32_t GameOverHoldMs = 2000;
constexpr float GameOverFadeMs = 1000.0f;
constexpr ColourRef White = 0x00FFFFFF;

// The same test lets SectionRunner::StepObjects take the dead object's collider out of the
// collision world. Until the blink ends a dead fighter counts as neither down nor ready to
// respawn.
bool HasFinishedDying(SceneObject* fighter)
{
    return fighter->IsDead() && !fighter->GetBody().GetBlinkTimer()->IsRunning();
}
}  // namespace

PlayRunner::PlayRunner(WindowHandle window, float width, float height)
    : SectionRunner(window, width, height, DefaultMaxStep)
{
}

PlayRunner::~PlayRunner() = default;

FrameStatus PlayRunner::Compose(OverlayList* overlay, const RunArgs& args)
{
    ShowFps(overlay);
    if (paused && overlay)
        AddCentred(overlay, args, "PAUSE");
    return Judge(args);
}

FrameStatus PlayRunner::Judge(const RunArgs& args)
{
    if (!args.objects)
        return Frame::GoOn;
    std::int32_t targets = 0;
    std::int32_t down = 0;
    // The two counts are compared after the loop, so it does not matter whether the player or the
    // enemies come first in the map. With three targets and two enemies down the section goes on,
    // whatever the clear condition says. Without a player, targets stays 0.
    for (auto& [key, object] : *args.objects) {
        if (!object)
            continue;
        if (object->GetKind() == Kind::Player) {
            targets = object->GetTargetCount();
            if (HasFinishedDying(object)) {
                // Lives are read before Respawn, so a player with none left is not revived. After
                // a respawn the frame is not judged further, and clearing waits for a later one.
                if (object->GetLives() == 0)
                    return Frame::GameOver;
                object->Respawn();
                return Frame::GoOn;
            }
        } else if (object->GetKind() == Kind::Enemy && HasFinishedDying(object)) {
            ++down;
        }
    }
    return down == targets && ClearCondition(args.objects) ? Frame::Cleared : Frame::GoOn;
}

bool PlayRunner::ShowFps(OverlayList* overlay)
{
    // A zero delta would divide by zero below. The delta is the unclamped one: 40 ms shows 25 fps
    // even if the world advanced by less.
    if (!overlay || delta == 0)
        return false;
    char text[64] = {};
    std::snprintf(text, sizeof text, "fps: %f ", static_cast<double>(1000.0f / static_cast<float>(delta)));
    overlay->AddText(text, static_cast<std::int32_t>(width * 9 / 10), static_cast<std::int32_t>(height * 9 / 10),
                     White, font);
    return true;
}

bool PlayRunner::ClearCondition(ObjectMap* objects)
{
    if (!objects)
        return false;
    // Doors are judged before the player is looked up, so this kind works without one. A door with
    // no action at all also counts, so its action must be set before the section runs.
    if (clearKind == Clear::DoorFinished) {
        for (auto& [key, object] : *objects) {
            if (object && object->GetKind() == Kind::Door && object->GetBody().GetAction() == Action::None)
                return true;
        }
        return false;
    }
    auto found = objects->find(PlayerKey);
    if (found == objects->end() || !found->second)
        return false;
    SceneObject* player = found->second;
    std::int32_t area = player->GetArea();
    switch (clearKind) {
    case Clear::PastPoint:
        // With clearArea 2 and clearX 100, area 3 passes at any x, while area 2 passes at 100.5
        // but not at exactly 100.
        return area > clearArea || (area == clearArea && player->GetPosition(0) > clearX);
    case Clear::ReachedArea:
        return area >= clearArea;
    default:
        return false;
    }
}

bool PlayRunner::ConfirmQuit(const RunArgs&)
{
    int answer = platform::SystemDialogs().Show(window, "Are you sure to quit?", "Quit",
                                                platform::box::YesNo | platform::box::IconQuestion);
    return answer == platform::box::AnswerYes;
}

void PlayRunner::AddCentred(OverlayList* overlay, const RunArgs& args, const char* text)
{
    // The size must come from the same font that the null argument below selects, or the text
    // would sit off centre.
    const auto size = script::Measure(args.measurer, text, overlay->GetDefaultFont());
    const auto at = script::PlaceAround(width / 2, height / 2, size);
    overlay->AddText(text, at.x, at.y, White, nullptr);
}

// The caption fades in over the frozen scene (the frame-rate text shown in each frame but
// not kept), then stays.
void PlayRunner::OnGameOver(const RunArgs& args)
{
    OverlayList screen;
    AddCentred(&screen, args, "GAME OVER");
    if (args.renderer) {
        args.renderer->FadeIn(GameOverFadeMs, FadeOverlay, nullptr);
        while (!args.renderer->IsFadeDone()) {
            // ShowFps appends a text on each pass, so it is taken off again after drawing. The
            // removal depends on its result: with nothing added, RemoveLast would take the caption
            // instead.
            const bool shown = ShowFps(&screen);
            args.renderer->RenderFrame(args.viewer, args.objects, &screen);
            if (shown)
                screen.RemoveLast();
        }
    }
    platform::SystemClock().Sleep(GameOverHoldMs);
}
