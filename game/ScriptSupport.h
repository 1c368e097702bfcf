#pragma once

#include <cstdint>

#include "game/RunArgs.h"
#include "platform/Handles.h"

class ActorControllerBase;
class CameraBody;
class InputDevice;
class OverlayList;
class Renderer;
class SceneObject;
class TextMeasurer;

// What the scripted runners share: lookups in the run's maps, key tests, waits for fades,
// centred texts and the clock difference of a frame.
namespace script {

inline constexpr ObjectKey PlayerKey = 3;

// The entry under the key, or null.
SceneObject* ObjectAt(const RunArgs& args, ObjectKey key);
ActorControllerBase* ControllerAt(const RunArgs& args, ObjectKey key);

// Polls the keyboard and the controller; true when the flag is set. Without a controller no
// key can be read, and the test answers true so that nothing waits for a key for ever.
bool IsFlagPressed(InputDevice* keyboard, ActorControllerBase* controller, std::int32_t flag);
bool IsEitherFlagPressed(InputDevice* keyboard, ActorControllerBase* controller, std::int32_t first,
                         std::int32_t second);

// Draws frames until the renderer's fade is done.
void DrawUntilFaded(Renderer* renderer, CameraBody* viewer, ObjectMap* objects, OverlayList* overlay);

// A text's measured size (0 x 0 unless the measurer writes it).
struct TextSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};
TextSize Measure(TextMeasurer* measurer, const char* text, FontHandle font);

// Where a text of the size goes so that its centre lies at (cx, cy).
struct TextPlace {
    std::int32_t x = 0;
    std::int32_t y = 0;
};
TextPlace PlaceAround(float cx, float cy, TextSize size);

// The clock's milliseconds since `last`, which it moves on to now; a reading behind `last`
// gives 0.
std::int32_t TakeElapsed(std::uint32_t& last);
std::uint32_t ReadClock();

// A font made for one text and deleted when it goes.
class OwnedFont {
public:
    OwnedFont(std::int32_t height, std::int32_t weight, bool italic);
    ~OwnedFont();
    OwnedFont(const OwnedFont&) = delete;
    OwnedFont& operator=(const OwnedFont&) = delete;

    FontHandle Get() const { return font; }

private:
    FontHandle font;
};

}  // namespace script
