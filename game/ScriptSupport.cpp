/*
 * Small helpers for runners that script their own loops instead of using SectionRunner::Step.
 * Lookups and measurements accept missing services and fall back to null or a zero size, so
 * callers test the result rather than the service. Key tests poll the devices themselves, since no
 * Step does it for them.
 */
#include "game/ScriptSupport.h"

#include <cstring>

#include "platform/Clock.h"
#include "platform/Text.h"
#include "render/Renderer.h"
#include "render/TextMeasurer.h"
#include "scene/ActorControllerBase.h"
#include "scene/InputDevice.h"

namespace script {

// A missing map, an absent key and a null entry all give null. Using find keeps a lookup from
// adding an entry to the map.
SceneObject* ObjectAt(const RunArgs& args, ObjectKey key)
{
    if (!args.objects)
        return nullptr;
    auto found = args.objects->find(key);
    return found == args.objects->end() ? nullptr : found->second;
}

ActorControllerBase* ControllerAt(const RunArgs& args, ObjectKey key)
{
    if (!args.controllers)
        return nullptr;
    auto found = args.controllers->find(key);
    return found == args.controllers->end() ? nullptr : found->second;
}

bool IsEitherFlagPressed(InputDevice* keyboard, ActorControllerBase* controller, std::int32_t first,
                         std::int32_t second)
{
    // The keyboard is polled before the controller, which may take its keys from that device.
    if (keyboard)
        keyboard->Poll();
    if (!controller)
        return true;
    controller->PollInput();
    return controller->GetFlag(first) || controller->GetFlag(second);
}

bool IsFlagPressed(InputDevice* keyboard, ActorControllerBase* controller, std::int32_t flag)
{
    // Passing the flag twice reduces the either-test to a single one and keeps the rule for a
    // missing controller in one place.
    return IsEitherFlagPressed(keyboard, controller, flag, flag);
}

void DrawUntilFaded(Renderer* renderer, CameraBody* viewer, ObjectMap* objects, OverlayList* overlay)
{
    // The renderer must not be null, and the fade has to be started by the caller beforehand.
    while (!renderer->IsFadeDone())
        renderer->RenderFrame(viewer, objects, overlay);
}

TextSize Measure(TextMeasurer* measurer, const char* text, FontHandle font)
{
    TextSize size;
    if (measurer)
        measurer->MeasureText(text, font, &size.width, &size.height);
    return size;
}

TextPlace PlaceAround(float cx, float cy, TextSize size)
{
    // Half the size is an integer division: a 101 x 20 text around (400, 300) goes to (350, 290).
    // A size of 0 x 0 puts the corner itself at the centre.
    return {static_cast<std::int32_t>(cx - static_cast<float>(size.width / 2)),
            static_cast<std::int32_t>(cy - static_cast<float>(size.height / 2))};
}

std::uint32_t ReadClock()
{
    return platform::SystemClock().Milliseconds();
}

std::int32_t TakeElapsed(std::uint32_t& last)
{
    const std::uint32_t now = ReadClock();
    // The unsigned subtraction survives a wrap of the clock: from 0xFFFFFFF0 to 0x10 it gives 32.
    // A difference of 2^31 or more turns negative and is returned as 0.
    const auto elapsed = static_cast<std::int32_t>(now - last);
    last = now;
    return elapsed < 0 ? 0 : elapsed;
}

OwnedFont::OwnedFont(std::int32_t height, std::int32_t weight, bool italic)
{
    platform::FontDescription description;
    description.height = height;
    description.weight = weight;
    description.italic = italic;
    std::strncpy(description.face, "Times New Roman", sizeof description.face - 1);
    font = platform::CreateFont(description);
}

OwnedFont::~OwnedFont()
{
    // Get lends the handle without giving it up, so nothing may draw with it after this point.
    platform::DeleteFont(font);
}

}  // namespace script
