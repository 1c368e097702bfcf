#pragma once

#include <cstdint>

#include "game/SectionRunner.h"
#include "render/ObjectMap.h"

// What clears a gameplay section besides every enemy being down.
using ClearKind = std::int32_t;

namespace Clear {
inline constexpr ClearKind PastPoint = 0;    // the player's area above clearArea, or in it and x above clearX
inline constexpr ClearKind ReachedArea = 1;  // the player's area at least clearArea
inline constexpr ClearKind DoorFinished = 2; // some door's open or close action has run to its end
}  // namespace Clear

// The runner of a gameplay section: the frame-rate text, the pause caption, the player's
// respawn, game over, the section's clear condition and the quit question.
class PlayRunner final : public SectionRunner {
public:
    PlayRunner(WindowHandle window, float width, float height);
    ~PlayRunner() override;

    FrameStatus Compose(OverlayList* overlay, const RunArgs& args) override;
    bool ConfirmQuit(const RunArgs& args) override;
    void OnGameOver(const RunArgs& args) override;

    // Adds the frame-rate text of the last unpaused step; false when it added none.
    bool ShowFps(OverlayList* overlay);
    // The section's clear condition for the player under key 3.
    bool ClearCondition(ObjectMap* objects);

    void SetClearKind(ClearKind kind) { clearKind = kind; }
    void SetClearArea(std::int32_t area) { clearArea = area; }
    void SetClearX(float x) { clearX = x; }
    ClearKind GetClearKind() const { return clearKind; }
    std::int32_t GetClearArea() const { return clearArea; }
    float GetClearX() const { return clearX; }

private:
    // Respawns the player or reports game over once its death blink has ended; otherwise
    // counts the enemies that are down and judges the clear condition.
    FrameStatus Judge(const RunArgs& args);
    // Adds the text white in the overlay's default font, centred in the window.
    void AddCentred(OverlayList* overlay, const RunArgs& args, const char* text);

    ClearKind clearKind = Clear::PastPoint;
    std::int32_t clearArea = 0;
    float clearX = 0.0f;
};
