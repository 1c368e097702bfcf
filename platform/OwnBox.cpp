#include "platform/OwnBox.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Dialogs.h"
#include "platform/EndSignals.h"
#include "platform/MainQueue.h"
#include "platform/NativeWindow.h"
#include "platform/Text.h"

namespace platform {
namespace {

constexpr Uint32 Background = 0xFFF0F0F0;
constexpr Uint32 Ink = 0xFF000000;
constexpr Uint32 ButtonFace = 0xFFE1E1E1;
constexpr Uint32 ButtonEdge = 0xFF7A7A7A;
constexpr Uint32 DefaultEdge = 0xFF0060C0;

// The box's picture, drawn in memory and copied to its window.
class Canvas {
public:
    Canvas(int width, int height) : width(width), height(height), pixels(static_cast<std::size_t>(width * height)) {}

    void Fill(const BoxRect& r, Uint32 colour)
    {
        for (int y = std::max(r.y, 0); y < std::min(r.y + r.height, height); ++y)
            for (int x = std::max(r.x, 0); x < std::min(r.x + r.width, width); ++x)
                pixels[static_cast<std::size_t>(y * width + x)] = colour;
    }

    void Frame(const BoxRect& r, Uint32 colour, int thickness)
    {
        Fill({r.x, r.y, r.width, thickness}, colour);
        Fill({r.x, r.y + r.height - thickness, r.width, thickness}, colour);
        Fill({r.x, r.y, thickness, r.height}, colour);
        Fill({r.x + r.width - thickness, r.y, thickness, r.height}, colour);
    }

    // The text with its top-left corner at (left, top).
    void Text(FontHandle font, const std::string& text, int left, int top)
    {
        TextBitmap bitmap;
        if (!RasteriseText(font, text.c_str(), bitmap))
            return;
        for (int row = 0; row < bitmap.height; ++row) {
            const int y = top + bitmap.height - 1 - row;
            for (int x = 0; x < bitmap.width; ++x) {
                if (bitmap.Ink(x, row) && y >= 0 && y < height && left + x >= 0 && left + x < width)
                    pixels[static_cast<std::size_t>(y * width + left + x)] = Ink;
            }
        }
    }

    void Present(SDL_Window* window)
    {
        SDL_Surface* target = SDL_GetWindowSurface(window);
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                                 SDL_PIXELFORMAT_ARGB8888);
        if (target && source) {
            SDL_BlitSurface(source, nullptr, target, nullptr);
            SDL_UpdateWindowSurface(window);
        }
        SDL_FreeSurface(source);
    }

private:
    int width;
    int height;
    std::vector<Uint32> pixels;
};

void PaintButton(Canvas& canvas, FontHandle font, const BoxRect& r, const char* label, bool isDefault)
{
    canvas.Fill(r, ButtonFace);
    canvas.Frame(r, isDefault ? DefaultEdge : ButtonEdge, isDefault ? 2 : 1);
    std::int32_t w = 0, h = 0;
    MeasureText(font, label, &w, &h);
    canvas.Text(font, label, r.x + (r.width - w) / 2, r.y + (r.height - h) / 2);
}

void Paint(Canvas& canvas, FontHandle font, const BoxLayout& layout)
{
    canvas.Fill({0, 0, layout.width, layout.height}, Background);
    for (std::size_t i = 0; i < layout.lines.size(); ++i)
        canvas.Text(font, layout.lines[i], layout.textLeft, layout.textTop + static_cast<int>(i) * layout.lineHeight);
    for (const BoxButton& button : layout.buttons)
        PaintButton(canvas, font, button.rect, button.label, &button == &layout.buttons.front());
}

// Sets a hint while it lives, then gives the hint back the value it had.
class ScopedHint {
public:
    ScopedHint(const char* name, const char* value) : name(name)
    {
        if (const char* before = SDL_GetHint(name))
            previous = before;
        SDL_SetHint(name, value);
    }
    ~ScopedHint()
    {
        if (previous)
            SDL_SetHint(name, previous->c_str());
        else
            SDL_ResetHint(name);
    }
    ScopedHint(const ScopedHint&) = delete;
    ScopedHint& operator=(const ScopedHint&) = delete;

private:
    const char* name;
    std::optional<std::string> previous;
};

// The modal loop of one open box: answers from keys and buttons; every other event goes on
// to the main queue, so the key snapshot and focus stay true and messages wait in order.
class OpenBox {
public:
    // Made before the box's window, so that no key pressed once it exists counts as held.
    OpenBox(const BoxLayout& layout, BoxButtons kind) : layout(layout), kind(kind)
    {
        // Keys down as the box opens (the one that asked, still held) answer only once released
        // and pressed again: what follows of that press is not an answer.
        int count = 0;
        const Uint8* state = SDL_GetKeyboardState(&count);
        for (int i = 0; i < std::min<int>(count, SDL_NUM_SCANCODES); ++i)
            heldBefore[static_cast<std::size_t>(i)] = state[i] != 0;
    }

    void Attach(SDL_Window* window) { id = SDL_GetWindowID(window); }

    // The answer an event gives, or 0.
    int Take(const SDL_Event& event, const std::function<void()>& repaint)
    {
        switch (event.type) {
        case SDL_KEYDOWN: {
            const int answer = BoxAnswerForKey(kind, event.key.keysym.sym);
            const auto scancode = static_cast<std::size_t>(event.key.keysym.scancode);
            const bool fresh = scancode < heldBefore.size() && !heldBefore[scancode];
            if (answer != 0 && fresh)
                return answer;
            break;
        }
        case SDL_KEYUP:
            // A release reported by a window that still has the focus is the key's own; one
            // reported as the focus left that window is the window system letting go of it.
            if (static_cast<std::size_t>(event.key.keysym.scancode) < heldBefore.size()) {
                SDL_Window* focus = SDL_GetKeyboardFocus();
                if (focus && SDL_GetWindowID(focus) == event.key.windowID)
                    heldBefore[static_cast<std::size_t>(event.key.keysym.scancode)] = false;
            }
            break;
        case SDL_WINDOWEVENT:
            if (event.window.windowID != id)
                break;
            if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                return box::AnswerNo;
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                repaint();
            return 0;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.windowID != id)
                break;
            if (event.button.button == SDL_BUTTON_LEFT) {
                const int under = ButtonAt(event.button.x, event.button.y);
                if (event.type == SDL_MOUSEBUTTONDOWN)
                    pressed = under;
                else if (under != 0 && under == pressed)
                    return under;
                else
                    pressed = 0;
            }
            return 0;
        case SDL_MOUSEMOTION:
            if (event.motion.windowID == id)
                return 0;
            break;
        default:
            break;
        }
        TranslateWindowEvent(event);
        return 0;
    }

private:
    int ButtonAt(int x, int y) const
    {
        for (const BoxButton& button : layout.buttons)
            if (button.rect.Holds(x, y))
                return button.answer;
        return 0;
    }

    Uint32 id = 0;
    const BoxLayout& layout;
    BoxButtons kind;
    std::array<bool, SDL_NUM_SCANCODES> heldBefore{};
    int pressed = 0;
};


// The part of the owner's screen windows may use.
SDL_Rect UsableArea(SDL_Window* owner)
{
    const int display = owner ? std::max(SDL_GetWindowDisplayIndex(owner), 0) : 0;
    SDL_Rect area{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &area) != 0)
        SDL_GetDisplayBounds(display, &area);
    return area;
}

// The top-left corner: centred over the owner, or on the screen, and kept on the screen.
void Place(const BoxLayout& layout, SDL_Window* owner, const SDL_Rect& area, int& x, int& y)
{
    int aroundX = area.x, aroundY = area.y, aroundWidth = area.w, aroundHeight = area.h;
    if (owner) {
        SDL_GetWindowPosition(owner, &aroundX, &aroundY);
        SDL_GetWindowSize(owner, &aroundWidth, &aroundHeight);
    }
    x = aroundX + (aroundWidth - layout.width) / 2;
    y = aroundY + (aroundHeight - layout.height) / 2;
    x = std::max(area.x, std::min(x, area.x + area.w - layout.width));
    y = std::max(area.y, std::min(y, area.y + area.h - layout.height));
}

int ShowOnMainThread(WindowHandle owner, const char* text, const char* caption, BoxButtons kind)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO) || DriverShowsNothing(SDL_GetCurrentVideoDriver()))
        return 0;
    FontHandle font = CreateBoxFont();
    if (!font)
        return 0;
    SDL_Window* ownerWindow = NativeWindow(owner);
    const SDL_Rect area = UsableArea(ownerWindow);
    const BoxLayout layout = LayOut(font, text, kind, area.w, area.h);
    int x = 0, y = 0;
    Place(layout, ownerWindow, area, x, y);

    // The box draws into the window system's own framebuffer: one held as a GL texture would
    // remake the window, and with it its place in the window system, once shown. The hint holds
    // while the box lives, as its surface is made again after a size change; the program's own
    // windows find it as it was.
    const ScopedHint ownFramebuffer(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    OpenBox open(layout, kind);
    SDL_Window* window = SDL_CreateWindow(caption ? caption : "", x, y, layout.width, layout.height,
                                          SDL_WINDOW_HIDDEN | SDL_WINDOW_SKIP_TASKBAR);
    if (!window) {
        DeleteFont(font);
        return 0;
    }
    if (ownerWindow)
        SDL_SetWindowModalFor(window, ownerWindow);
    Canvas canvas(layout.width, layout.height);
    Paint(canvas, font, layout);
    SDL_GetWindowSurface(window);
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    const auto repaint = [&] { canvas.Present(window); };
    repaint();

    open.Attach(window);
    int answer = 0;
    // Polled, not waited for: a wait woken by an event makes SDL send a wake-up message to the
    // newest window over a second connection, which can reach the server after this box is
    // destroyed and end the program with the window system's fatal error.
    while (answer == 0) {
        SDL_Event event;
        if (PendingEndSignal() != 0)
            answer = layout.buttons.back().answer;
        else if (SDL_PollEvent(&event))
            answer = open.Take(event, repaint);
        else
            SDL_Delay(5);
    }
    // A box that had the focus hands it back to its owner.
    const bool hadFocus = SDL_GetKeyboardFocus() == window;
    SDL_DestroyWindow(window);
    if (hadFocus && ownerWindow) {
        SDL_RaiseWindow(ownerWindow);
        SDL_SetWindowInputFocus(ownerWindow);
    }
    DeleteFont(font);
    return answer;
}

}  // namespace

int BoxAnswerForKey(BoxButtons buttons, std::int32_t keycode)
{
    const bool yesNo = buttons == BoxButtons::YesNo;
    switch (keycode) {
    case SDLK_y:
        return yesNo ? box::AnswerYes : 0;
    case SDLK_n:
        return yesNo ? box::AnswerNo : 0;
    case SDLK_SPACE:
        return yesNo ? 0 : box::AnswerOk;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return yesNo ? box::AnswerYes : box::AnswerOk;
    case SDLK_ESCAPE:
        return yesNo ? box::AnswerNo : box::AnswerOk;
    default:
        return 0;
    }
}

int ShowOwnBox(WindowHandle owner, const char* text, const char* caption, BoxButtons buttons)
{
    int answer = 0;
    // The box's loop reads the window system's events, which only the main thread may do.
    MainQueue::Instance().RunOnMainThread([&] { answer = ShowOnMainThread(owner, text, caption, buttons); });
    return answer;
}

}  // namespace platform

