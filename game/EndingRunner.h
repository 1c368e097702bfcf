#pragma once

#include <cstdint>

#include "game/SectionRunner.h"

class Actor;
class Countdown;
class SceneObject;

// The last section: the monster appears beyond the player, the camera pans, closes in,
// circles it and glides back beside the player while the monster walks at it; then the
// closing texts over the frozen scene. It takes no keys.
class EndingRunner final : public SectionRunner {
public:
    EndingRunner(WindowHandle window, float width, float height);
    ~EndingRunner() override;

    bool Run(const RunArgs& args) override;

private:
    // One frame of the first three phases: the monster stepped and posed, the viewer moved,
    // the scene drawn, the clocks advanced (and the wait with them when it is given).
    void MonsterFrame(const RunArgs& args, SceneObject* player, SceneObject* monster, std::uint32_t& last,
                      Countdown* wait, bool follow);
    void Pan(const RunArgs& args, SceneObject* player, SceneObject* monster);
    void CloseUp(const RunArgs& args, SceneObject* player, SceneObject* monster);
    void Orbit(const RunArgs& args, SceneObject* player, SceneObject* monster);
    void GlideBack(const RunArgs& args, SceneObject* player, SceneObject* monster);
    void ClosingTexts(const RunArgs& args);
};

// Turns the monster to the player (the player mirrored in x); a zero direction keeps both
// as they are.
void FaceEachOther(SceneObject* monster, SceneObject* player);
