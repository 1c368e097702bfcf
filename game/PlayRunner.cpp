#include "game/PlayRunner.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "render/Renderer.h"
#include "scene/SceneObject.h"

namespace {
constexpr ObjectKey PlayerKey = 3;
constexpr std::uint32_t GameOverHoldMs = 2000;
constexpr float GameOverFadeMs = 1000.0f;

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
    return Judge(args);
}

FrameStatus PlayRunner::Judge(const RunArgs& args)
{
    if (!args.objects)
        return Frame::GoOn;
    std::int32_t targets = 0;
    std::int32_t down = 0;
    for (auto& [key, object] : *args.objects) {
        if (!object)
            continue;
        if (object->GetKind() == Kind::Player) {
            targets = object->GetTargetCount();
            if (HasFinishedDying(object)) {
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
    if (!overlay || delta == 0)
        return false;
    return true;
}

bool PlayRunner::ClearCondition(ObjectMap* objects)
{
    if (!objects)
        return false;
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

void PlayRunner::OnGameOver(const RunArgs& args)
{
    if (args.renderer) {
        args.renderer->FadeIn(GameOverFadeMs, FadeOverlay, nullptr);
        while (!args.renderer->IsFadeDone())
            args.renderer->RenderFrame(args.viewer, args.objects, nullptr);
    }
    platform::SystemClock().Sleep(GameOverHoldMs);
}
