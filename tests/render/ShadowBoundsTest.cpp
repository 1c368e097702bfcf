#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Clock.h"
#include "render/GLCamera.h"
#include "render/TexturedRenderer.h"
#include "scene/CameraBody.h"
#include "tests/render/GlTestSupport.h"
#include "tests/render/SceneFixtures.h"
#include "tests/render/ShadowComparison.h"
#include "tests/support/TestWindow.h"

namespace {

// Large enough for shadow edges a few pixels long.
constexpr int Width = 160, Height = 120;

struct Cube {
    Point low, high;
};

// A frame's shadows drawn over the whole window and bounded, compared pixel by pixel: where the
// bound holds and where the whole window is kept (eye in or near a volume, far plane too near).
struct Case {
    const char* name;
    std::vector<Cube> casters;
    bool floor;
    Point eye, at;
    float farDistance;
    bool bounded;     // the bound holds
    int shadowed;     // at least so many pixels lie in a shadow
    int boxes;        // rectangles expected when bounded; 0: any
};

const Case Cases[] = {
    {"a cube over the floor", {{{-10, 30, -10}, {10, 50, 10}}}, true, {-150, 220, -150}, {-10, 0, -10}, 500000, true, 20, 1},
    // Below a wide cube, in the column its shadow fills, looking out over the floor.
    {"the eye inside a caster's volume", {{{-40, 60, -40}, {40, 140, 40}}}, true, {-10, 30, -10}, {-200, 0, 100}, 500000, false, 20, 0},
    // Five units from the column's side (x = 34.7 at the eye's height), looking into it: the near
    // plane cuts the volume.
    {"a volume crossing the near plane", {{{-40, 60, -40}, {40, 140, 40}}}, true, {40, 30, 0}, {-100, 20, -10}, 500000, false, 20, 0},
    // The same two below the floor, under a cube high up, where no drawn point is near the eye:
    // the column's sides there lie outside the box of what the frame draws. At y = -100 the
    // column spans x and z from -169 to -35.5.
    {"the eye inside a caster's volume below the floor", {{{-40, 260, -40}, {40, 340, 40}}}, true, {-100, -100, -100}, {200, 0, 200}, 500000, false, 20, 0},
    {"a volume crossing the near plane below the floor", {{{-40, 260, -40}, {40, 340, 40}}}, true, {-30.5f, -100, -100}, {-200, 0, -100}, 500000, false, 20, 0},
    // The cube above the top of the picture; its shadow on the floor in view.
    {"a caster off-screen whose shadow falls in view", {{{-10, 90, -10}, {10, 110, 10}}}, true, {-20, 60, 150}, {-20, 0, -20}, 500000, true, 20, 1},
    // Only the cube's own far sides lie in its shadow.
    {"a volume over the background only", {{{-10, 90, -10}, {10, 110, 10}}}, false, {200, 60, -300}, {0, 60, 0}, 500000, true, 20, 0},
    {"two casters far apart sharing the fan", {{{-160, 30, -160}, {-140, 50, -140}}, {{140, 30, 140}, {160, 50, 160}}}, true, {0, 420, 250}, {0, 0, 0}, 500000, true, 20, 2},
    // Looking down the volume from beside it, over the background: the far plane cuts it, and
    // what it leaves there is kept as drawn.
    {"a volume reaching the far plane", {{{-10, 90, -10}, {10, 110, 10}}}, false, {225, 676, 15}, {-400, -1820, -400}, 20000, false, 4, 0},
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class ShadowBounds : public testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        clock.now = 1000;
        platform::SetSystemClock(&clock);
        static WindowHandle window = OpenTestWindow("shadow bounds", Width, Height);
        ASSERT_NE(window, nullptr) << "no GL window";
        renderer = std::make_unique<TexturedRenderer>(window, Width, Height, &camera);
        ASSERT_TRUE(renderer->HasContext()) << "no GL context";
        viewer = std::make_unique<CameraBody>(&camera);
    }
    void TearDown() override
    {
        viewer.reset();
        renderer.reset();
        platform::SetSystemClock(nullptr);
    }

    void Build(const Case& c)
    {
        int key = 1;
        if (c.floor) {
            Model* floorModel = kit.NewModel();
            kit.AddFloor(floorModel, -200, -200, 200, 200, 0, kit.AddPlainTexture(floorModel, "floor", 1, 1, {40, 160, 60, 255}));
            objects[key++] = kit.Place(floorModel, {0, 0, 0}, 0);
        }
        for (const Cube& cube : c.casters) {
            Model* model = kit.NewModel();
            kit.AddBox(model, cube.low, cube.high, kit.AddPlainTexture(model, "cube", 1, 1, {200, 80, 30, 255}));
            const Point middle = {(cube.low[0] + cube.high[0]) / 2, (cube.low[1] + cube.high[1]) / 2,
                                  (cube.low[2] + cube.high[2]) / 2};
            objects[key++] = kit.Place(model, middle, 1);
        }
        renderer->LoadSceneTextures(objects);
        renderer->SetPerspective(&camera, 54.0f, static_cast<float>(Width) / Height, 10.0f, c.farDistance);
        for (int i = 0; i < 8; ++i)
            viewer->LookAt(c.eye[0], c.eye[1], c.eye[2], c.at[0], c.at[1], c.at[2]);
    }

    // Whether the world point projects into the window.
    bool InView(const Point& p)
    {
        const std::array<double, 3> at = WindowPosition(camera, p.data());
        return at[2] > 0 && at[2] < 1 && at[0] >= 0 && at[0] < Width && at[1] >= 0 && at[1] < Height;
    }

    ScriptedClock clock;
    GLCamera camera;
    std::unique_ptr<TexturedRenderer> renderer;
    std::unique_ptr<CameraBody> viewer;
    SceneKit kit;
    ObjectMap objects;
};

TEST_P(ShadowBounds, TheBoundedFrameIsTheWholeWindowFrameToThePixel)
{
    const Case& c = GetParam();
    Build(c);
    const ShadowComparison result = CompareShadowBounding(*renderer, Width, Height, [&](bool casting) {
        for (auto& [key, object] : objects)
            object->SetCastsShadow(casting && key > (c.floor ? 1 : 0));
        renderer->RenderFrame(viewer.get(), &objects, nullptr);
    });
    EXPECT_EQ(result.differentColours, 0) << result.firstDifference;
    EXPECT_EQ(result.differentStencils, 0) << result.firstDifference;
    EXPECT_EQ(result.bounded, c.bounded);
    if (c.bounded && c.boxes > 0) {
        EXPECT_EQ(result.boxes, c.boxes);
    }
    if (std::string(c.name).find("off-screen") != std::string::npos) {
        for (int corner = 0; corner < 8; ++corner) {
            const Cube& cube = c.casters[0];
            EXPECT_FALSE(InView({(corner & 1) ? cube.high[0] : cube.low[0], (corner & 2) ? cube.high[1] : cube.low[1],
                                 (corner & 4) ? cube.high[2] : cube.low[2]}))
                << "corner " << corner;
        }
    }
    EXPECT_GE(result.shadowed, c.shadowed) << "shadows in the picture";
}

INSTANTIATE_TEST_SUITE_P(Cases, ShadowBounds, testing::ValuesIn(Cases), [](const testing::TestParamInfo<Case>& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

}  // namespace
