/*
 * Shows two centred pages of text one after the other, both built in the same overlay list, which
 * is emptied between them so that the first text is not drawn with the second. Each fade blocks
 * until it is over, so Run returns only after the whole sequence.
 */
#include "game/SplashRunner.h"

#include "game/ScrambledText.h"
#include "game/ScriptSupport.h"
#include "platform/Clock.h"
#include "render/OverlayList.h"
#include "render/Renderer.h"
#include "scene/ControlIds.h"

namespace {
constexpr ScrambledText<16> PageOne("Brawler Presents");
constexpr ScrambledText<14> PageTwoTitle("The Last Brawl");
constexpr ScrambledText<37> PageTwoLine("Press Enter to begin the first fight!");

constexpr ColourRef PageOneColour = 0x00CC0000;
constexpr ColourRef PageTwoColour = 0x00CCCC00;
constexpr float FadeMs = 500.0f;
constexpr std::uint32_t PageOneHoldMs = 1500;

void FadeAndDraw(Renderer* renderer, bool in, OverlayList* page)
{
    if (in)
        renderer->FadeIn(FadeMs, FadeOverlay, nullptr);
    else
        renderer->FadeOut(FadeMs, FadeOverlay, nullptr);
    script::DrawUntilFaded(renderer, nullptr, nullptr, page);
}
}  // namespace

SplashRunner::SplashRunner(WindowHandle window, float width, float height)
    : SectionRunner(window, width, height, 17)
{
}

SplashRunner::~SplashRunner() = default;

bool SplashRunner::IsEnterPressed(InputDevice* keyboard, ActorControllerBase* controller)
{
    return script::IsFlagPressed(keyboard, controller, Flag::Skip);
}

bool SplashRunner::Run(const RunArgs& args)
{
    Renderer* renderer = args.renderer;
    // Without a renderer nothing is shown, and the caller gets the same false as after a full run.
    if (!renderer)
        return false;
    ActorControllerBase* controller = script::ControllerAt(args, script::PlayerKey);
    renderer->SetClearColor(0, 0, 0);
    OverlayList page;

    {
        const std::string text = PageOne.Restore();
        auto at = script::PlaceAround(width / 2, height / 2,
                                      script::Measure(args.measurer, text.c_str(), page.GetDefaultFont()));
        page.AddText(text.c_str(), at.x, at.y, PageOneColour, nullptr);
    }
    FadeAndDraw(renderer, true, &page);
    // The thread sleeps here: no frame is drawn and no key is asked for, so Enter counts only once
    // the second page has faded in.
    platform::SystemClock().Sleep(PageOneHoldMs);
    FadeAndDraw(renderer, false, &page);
    page.Clear();

    {
        const std::string title = PageTwoTitle.Restore();
        const auto size = script::Measure(args.measurer, title.c_str(), page.GetDefaultFont());
        const auto at = script::PlaceAround(width / 2, height / 2, size);
        page.AddText(title.c_str(), at.x, at.y, PageTwoColour, nullptr);
        const std::string line = PageTwoLine.Restore();
        script::OwnedFont small(-20, 800, false);
        // Placed relative to the title, 100 to the right and one title height less in y: a title
        // at (300, 290) with height 20 puts this line at (400, 270).
        page.AddText(line.c_str(), at.x + 100, at.y - size.height, PageTwoColour, small.Get());
    }
    FadeAndDraw(renderer, true, &page);
    // The frame in which Enter is first seen is still drawn.
    for (bool entered = false; !entered;) {
        entered = IsEnterPressed(args.keyboard, controller);
        renderer->RenderFrame(nullptr, nullptr, &page);
    }
    FadeAndDraw(renderer, false, &page);
    // Replaces the black set at the start, so frames drawn after this section clear to this
    // colour.
    renderer->SetClearColor(243, 191, 63);
    return false;
}
