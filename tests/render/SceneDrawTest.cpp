/*
 * Draws small hand-made scenes through the real renderer and checks the pixels and stencil values
 * that come back. A test aims the viewer, builds models with the kit, places them in an object
 * map, loads the map's textures and draws; the capture then holds that frame until the next one
 * replaces it. World points are turned into pixels with the same camera, so the tests need no
 * fixed pixel positions for what they probe. The shadow tests share a floor and a floating cube
 * and read a non-zero stencil value as shadow.
 */
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstring>

#include "app/exceptions/KeshException.h"
#include "scene/ActionStep.h"
#include "scene/CameraBody.h"
#include "tests/render/PngFile.h"
#include "tests/render/RendererFixture.h"
#include "tests/render/SceneFixtures.h"

namespace {

constexpr Rgba Grass = {40, 160, 60, 255};
constexpr Rgba Brick = {200, 80, 30, 255};

std::array<std::uint8_t, 4> Texel(const Rgba& c)
{
    return {static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]), static_cast<std::uint8_t>(c[2]), 255};
}

// Compares red, green and blue only; alpha is ignored, as in AllPixelsNear.
bool Near(const Rgba& a, const Rgba& b, int tolerance)
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(a[c] - b[c]) > tolerance)
            return false;
    return true;
}

class SceneDraw : public RendererFixture {
protected:
    // The base goes first, as it gives up with a fatal assertion when there is no window or
    // context. TearDown runs the other way, so the viewer is gone before the renderer.
    void SetUp() override
    {
        RendererFixture::SetUp();
        viewer = std::make_unique<CameraBody>(&camera);
    }
    void TearDown() override
    {
        viewer.reset();
        RendererFixture::TearDown();
    }

    // The camera's aim settles over a few calls when it turns far.
    void Look(const Point& eye, const Point& at)
    {
        // The aim is repeated with the same points, so that the last call starts from an almost
        // settled camera and the frame and Project use the same view.
        for (int i = 0; i < 8; ++i)
            viewer->LookAt(eye[0], eye[1], eye[2], at[0], at[1], at[2]);
    }
    void Draw(ObjectMap& objects) { renderer->RenderFrame(viewer.get(), &objects, nullptr); }

    // The window position of a world point under the viewer's camera.
    std::array<int, 2> Project(const Point& p)
    {
        const std::array<double, 3> at = WindowPosition(camera, p.data());
        // Rounding down gives the pixel that contains the point: 32.9 lies in column 32. The
        // origin is at the bottom left, the same as in the captured rows, so no flip is needed.
        return {static_cast<int>(std::floor(at[0])), static_cast<int>(std::floor(at[1]))};
    }

    // Reads the last frame and adds one for each match. Both tests of a pixel against two distinct
    // colours at tolerance 0 can therefore be summed without counting a pixel twice.
    int CountPixels(const Rgba& colour, int tolerance) const
    {
        int count = 0;
        for (int y = 0; y < TestHeight; ++y)
            for (int x = 0; x < TestWidth; ++x)
                count += Near(capture->Pixel(x, y), colour, tolerance);
        return count;
    }

    // Outlives the kit, which releases the models that hold it.
    std::unique_ptr<PolygonSwitch> untracked;
    // Members are destroyed in reverse order, so the kit goes before the switch declared above it.
    SceneKit kit;
    std::unique_ptr<CameraBody> viewer;
};

// A wall in the plane z = 0 facing +z, larger than the view from (0, 0, 100).
Model* Wall(SceneKit& kit, const Rgba& colour, const char* name)
{
    // Two triangles share the diagonal from a to c, and both run counter-clockwise when seen from
    // +z, so the wall faces the usual eye point. The name goes to the texture, which lets two
    // walls of different colours claim the same one.
    Model* model = kit.NewModel();
    const Texture* texture = kit.AddPlainTexture(model, name, 2, 2, Texel(colour));
    Vertex* a = kit.AddVertex(model, {-200, -200, 0});
    Vertex* b = kit.AddVertex(model, {200, -200, 0});
    Vertex* c = kit.AddVertex(model, {200, 200, 0});
    Vertex* d = kit.AddVertex(model, {-200, 200, 0});
    kit.AddFace(model, a, b, c, texture);
    kit.AddFace(model, a, c, d, texture);
    return model;
}

TEST_F(SceneDraw, TexturedFacesShowTheirTexelsAndASharedNameTakesTheFirstObjectsPixels)
{
    // A 400-unit wall fills the picture from this distance, so one wrong pixel anywhere fails the
    // check, with no background to allow for.
    Look({0, 0, 100}, {0, 0, 0});
    SceneObject* wall = kit.Place(Wall(kit, Grass, "wall"));
    ObjectMap objects{{1, wall}};
    renderer->LoadSceneTextures(objects);
    EXPECT_EQ(renderer->GetTextureCount(), 1);
    Draw(objects);
    EXPECT_TRUE(capture->AllPixelsNear(Grass, 0)) << capture->Pixel(32, 24)[0] << " " << capture->Pixel(32, 24)[1];

    // A second model's texture of the same name, nearer the camera, draws with the first one's.
    Model* front = Wall(kit, Brick, "wall");
    SceneObject* frontWall = kit.Place(front);
    for (int i = 0; i < frontWall->GetVertexCount(); ++i) {
        Vertex* v = frontWall->GetVertex(i);
        // The second wall shrinks from 200 to 20 units each way and moves to z = 10, in front of
        // the first. If its own brick pixels had been uploaded, they would show in the middle of
        // the picture.
        v->SetPosition(v->GetCoord(0) * 0.1f, v->GetCoord(1) * 0.1f, 10, 1);
    }
    objects = {{1, wall}, {2, frontWall}};
    renderer->LoadSceneTextures(objects);
    EXPECT_EQ(renderer->GetTextureCount(), 1);
    Draw(objects);
    EXPECT_TRUE(capture->AllPixelsNear(Grass, 0));

    // Keyed first, the brick wall's pixels are the ones uploaded.
    objects = {{1, frontWall}, {2, wall}};
    // Only the keys have changed places, so the change from grass to brick comes from the order of
    // the map and not from depth.
    renderer->LoadSceneTextures(objects);
    Draw(objects);
    EXPECT_TRUE(capture->AllPixelsNear(Brick, 0));
}

TEST_F(SceneDraw, TextureCoordinatesPutEachTexelOfA2x2TextureInItsOwnQuarter)
{
    // The square spans -200 to 200, so x = -25 gives u = 175 / 400 = 0.4375, in the first texel,
    // and x = 25 gives 0.5625, in the second. Both lie close to the border, and the exact
    // comparison below leaves no room for blending between texels.
    Look({0, 0, 100}, {0, 0, 0});
    // Rows bottom-up: (u, v) = (0, 0) is the first texel, (1, 0) the second, then the top row.
    constexpr Rgba BottomLeft = {220, 40, 40, 255}, BottomRight = {40, 200, 60, 255};
    constexpr Rgba TopLeft = {40, 60, 220, 255}, TopRight = {230, 210, 40, 255};
    std::vector<std::uint8_t> texels;
    for (const Rgba& c : {BottomLeft, BottomRight, TopLeft, TopRight})
        for (int i = 0; i < 4; ++i)
            texels.push_back(static_cast<std::uint8_t>(c[i]));
    const auto square = [&](Model* model, const Texture*& texture) {
        texture = kit.AddTexture(model, "quarters", 2, 2, texels);
        return std::array<Vertex*, 4>{kit.AddVertex(model, {-200, -200, 0}), kit.AddVertex(model, {200, -200, 0}),
                                      kit.AddVertex(model, {200, 200, 0}), kit.AddVertex(model, {-200, 200, 0})};
    };
    // As two faces of a triangle batch, each corner with its own (u, v).
    Model* faces = kit.NewModel();
    const Texture* texture = nullptr;
    auto v = square(faces, texture);
    kit.AddFace(faces, v[0], v[1], v[2], texture);
    // This half has the corners v[0], v[2], v[3], so it needs (0, 0), (1, 1), (0, 1) where the
    // first half has (0, 0), (1, 0), (1, 1).
    SceneKit::SecondHalfOfSquare(kit.AddFace(faces, v[0], v[2], v[3], texture));
    // As a polygon part whose (u, v) list runs in step with its outline.
    Model* part = kit.NewModel();
    v = square(part, texture);
    Polygon* polygon = kit.AddPolygon(part, {v[0], v[1], v[2], v[3]}, texture);
    polygon->FreeTexCoords();
    for (const auto& uv : {std::array<float, 2>{0, 0}, {1, 0}, {1, 1}, {0, 1}})
        polygon->AddTexCoord(uv[0], uv[1]);
    kit.AddSwitch(part, polygon, {});

    const struct {
        const char* name;
        Model* model;
    } drawings[] = {{"faces", faces}, {"polygon part", part}};
    const struct {
        Point at;
        Rgba colour;
    } quarters[] = {{{-25, -25, 0}, BottomLeft}, {{25, -25, 0}, BottomRight}, {{-25, 25, 0}, TopLeft},
                    {{25, 25, 0}, TopRight}};
    // The same four probes run on both models, so a batch of faces and a polygon part must give
    // the same picture. The map is new for each drawing and holds that model alone.
    for (const auto& drawing : drawings) {
        SCOPED_TRACE(drawing.name);
        ObjectMap objects{{1, kit.Place(drawing.model)}};
        renderer->LoadSceneTextures(objects);
        Draw(objects);
        for (const auto& quarter : quarters) {
            const auto pixel = Project(quarter.at);
            EXPECT_EQ(capture->Pixel(pixel[0], pixel[1]), quarter.colour)
                << "at " << quarter.at[0] << ", " << quarter.at[1];
        }
    }
}

TEST_F(SceneDraw, FacesWithoutATextureOfTheTableAreNotDrawn)
{
    Look({0, 0, 100}, {0, 0, 0});
    SceneObject* wall = kit.Place(Wall(kit, Grass, "wall"));
    ObjectMap objects{{1, wall}};
    // One wall gives a table of one texture, so 0 is the only valid index. The cases take the
    // usual mark for no texture, the first index past the end and another negative number.
    const struct {
        const char* name;
        std::int32_t index;
    } cases[] = {{"no texture", -1}, {"past the table", 1}, {"negative", -5}};
    for (const auto& c : cases) {
        // Loading comes before the index is forced, so that nothing but the drawing sees the
        // forced value.
        renderer->LoadSceneTextures(objects);
        for (int i = 0; i < wall->GetFaceCount(); ++i)
            wall->GetFace(i)->SetTextureIndex(c.index);
        Draw(objects);
        EXPECT_TRUE(capture->AllPixelsNear(DefaultClear, 0)) << c.name;
    }
    // An empty scene gives an empty table; drawing from it draws no faces.
    ObjectMap none;
    renderer->LoadSceneTextures(none);
    EXPECT_EQ(renderer->GetTextureCount(), 0);
    Draw(objects);
    EXPECT_TRUE(capture->AllPixelsNear(DefaultClear, 0));
}

TEST_F(SceneDraw, ShortPixelsAreNeverUploaded)
{
    Look({0, 0, 100}, {0, 0, 0});
    Model* model = Wall(kit, Grass, "wall");
    Texture* texture = const_cast<Texture*>(model->TexturesBegin()->second);
    const std::vector<std::uint8_t> few(15, 255);  // 2 x 2 needs 16
    texture->SetPixels(few.data(), few.size());
    SceneObject* wall = kit.Place(model);
    ObjectMap objects{{1, wall}};
    renderer->LoadSceneTextures(objects);
    // The texture still takes its place in the table; only its pixels are left out.
    ASSERT_EQ(renderer->GetTextureCount(), 1);
    glBindTexture(GL_TEXTURE_2D, renderer->GetTextureName(0));
    // Starts at -1, so that a query that fails to answer cannot pass for the 0 that OpenGL reports
    // for a level without an image.
    GLint width = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 0);
}

TEST_F(SceneDraw, WireframeDrawsBlueLinesOnBlack)
{
    Look({0, 0, 100}, {0, 0, 0});
    // Three separate shapes are drawn: two faces that share one texture, and an untextured polygon
    // part. Each is searched for on its own below, as the total of blue pixels would not show that
    // one of them is absent.
    Model* model = kit.NewModel();
    const Texture* texture = kit.AddPlainTexture(model, "t", 1, 1, Texel(Grass));
    kit.AddFace(model, kit.AddVertex(model, {-20, -15, 0}), kit.AddVertex(model, {20, -15, 0}),
                kit.AddVertex(model, {0, 15, 0}), texture);
    kit.AddFace(model, kit.AddVertex(model, {25, -25, 0}), kit.AddVertex(model, {45, -25, 0}),
                kit.AddVertex(model, {35, -5, 0}), texture);
    Vertex* p = kit.AddVertex(model, {-40, 20, 0});
    Vertex* q = kit.AddVertex(model, {-30, 20, 0});
    Vertex* r = kit.AddVertex(model, {-35, 30, 0});
    kit.AddSwitch(model, kit.AddPolygon(model, {p, q, r}, nullptr), {});
    ObjectMap objects{{1, kit.Place(model)}};
    renderer->LoadSceneTextures(objects);
    renderer->SetTexturing(0);
    Draw(objects);
    const int blue = CountPixels({0, 0, 255, 255}, 0);
    const int black = CountPixels({0, 0, 0, 255}, 0);
    EXPECT_GT(blue, 40);
    // The two counts must add up to all 64 * 48 = 3072 pixels, so a single texel of grass or a
    // half-blended line pixel fails here.
    EXPECT_EQ(blue + black, TestWidth * TestHeight) << "nothing but blue lines on black";
    // The triangle's inside stays black; its top corner and the polygon's outline are blue.
    const auto inside = Project({0, -5, 0});
    EXPECT_EQ(capture->Pixel(inside[0], inside[1]), (Rgba{0, 0, 0, 255}));
    int outlineBlue = 0;
    const auto a = Project({-40, 20, 0});
    const auto b = Project({-30, 30, 0});
    // The box is one pixel wider on each side, because a line on the edge may be rasterised into
    // the neighbouring pixel.
    for (int y = a[1] - 1; y <= b[1] + 1; ++y)
        for (int x = a[0] - 1; x <= b[0] + 1; ++x)
            outlineBlue += capture->Pixel(x, y) == Rgba{0, 0, 255, 255};
    EXPECT_GT(outlineBlue, 4);
    int secondBlue = 0;
    const auto c = Project({25, -25, 0});
    const auto d = Project({45, -5, 0});
    for (int y = c[1] - 1; y <= d[1] + 1; ++y)
        for (int x = c[0] - 1; x <= d[0] + 1; ++x)
            secondBlue += capture->Pixel(x, y) == Rgba{0, 0, 255, 255};
    EXPECT_GT(secondBlue, 4) << "every face of a batch has its outline";
}

TEST_F(SceneDraw, APolygonSwitchDrawsTheVariantOfTheCurrentKeyFrame)
{
    Look({0, 0, 100}, {0, 0, 0});
    Model* model = kit.NewModel();
    const Texture* red = kit.AddPlainTexture(model, "red", 1, 1, {255, 0, 0, 255});
    const Texture* green = kit.AddPlainTexture(model, "green", 1, 1, {0, 255, 0, 255});
    Vertex* a = kit.AddVertex(model, {-300, -300, 0});
    Vertex* b = kit.AddVertex(model, {300, -300, 0});
    Vertex* c = kit.AddVertex(model, {300, 300, 0});
    Vertex* d = kit.AddVertex(model, {-300, 300, 0});
    Polygon* closed = kit.AddPolygon(model, {a, b, c, d}, red);
    Polygon* open = kit.AddPolygon(model, {a, b, c, d}, green);
    Polygon* plain = kit.AddPolygon(model, {a, b, c, d}, nullptr);
    plain->SetColor(0, 0, 1);
    // The list is indexed by key frame: 0 is the red polygon, 1 the green one, 2 the plain one.
    // With a list like this, no current step means no polygon, whereas the empty list in the
    // texture coordinate test draws the switch's own polygon.
    kit.AddSwitch(model, closed, {closed, open, plain});
    SceneObject* door = kit.Place(model);
    ObjectMap objects{{1, door}};
    renderer->LoadSceneTextures(objects);
    // Going back to 0 after 1 shows that the choice is made anew for each frame. Key frame 5 is
    // past the three variants and must draw nothing instead of the last or first one.
    const struct {
        int keyFrame;
        Rgba expected;
    } cases[] = {{0, {255, 0, 0, 255}}, {1, {0, 255, 0, 255}}, {0, {255, 0, 0, 255}}, {5, DefaultClear}};
    for (const auto& c : cases) {
        ActionStep step("door", c.keyFrame, 100, 0);
        door->GetBody().SetCurrentStep(&step);
        Draw(objects);
        // The step lives only for this round of the loop, so the body must let go of its address
        // before the round ends.
        door->GetBody().SetCurrentStep(nullptr);
        EXPECT_TRUE(capture->AllPixelsNear(c.expected, 0)) << "key frame " << c.keyFrame;
    }
    Draw(objects);
    EXPECT_TRUE(capture->AllPixelsNear(DefaultClear, 0)) << "no current step";
}

TEST_F(SceneDraw, ASwitchTheFactoryDoesNotKnowEndsTheDrawing)
{
    Look({0, 0, 100}, {0, 0, 0});
    Model* model = kit.NewModel();
    Vertex* a = kit.AddVertex(model, {0, 0, 0});
    Polygon* polygon = kit.AddPolygon(model, {a, a, a}, nullptr);
    // Made directly and not through the kit, which is what makes the switch unknown when the frame
    // reaches it.
    untracked = std::make_unique<PolygonSwitch>(polygon);
    model->AddPolygonSwitch(untracked.get());
    ObjectMap objects{{1, kit.Place(model)}};
    glMatrixMode(GL_MODELVIEW);
    GLint depthBefore = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
    // The matrix stack would grow by one for each frame that failed to pop, so three frames would
    // leave the depth 3 higher.
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_THROW(Draw(objects), NullPointerException);
    GLint depthAfter = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    EXPECT_EQ(depthAfter, depthBefore) << "a frame that throws pops the view it pushed";
    glLoadIdentity();
}

// A floor under a cube that floats below the light, seen from the side the shadow falls to.
class ShadowScene : public SceneDraw {
protected:
    void SetUp() override
    {
        // The cube's box runs from 30 to 50 in height and its centre is placed at (0, 40, 0), so
        // there are 30 units of air between it and the floor. The shadow is then separate from the
        // cube in the picture.
        SceneDraw::SetUp();
        Model* floorModel = kit.NewModel();
        kit.AddFloor(floorModel, -200, -200, 200, 200, 0, kit.AddPlainTexture(floorModel, "floor", 1, 1, Texel(Grass)));
        Model* cubeModel = kit.NewModel();
        kit.AddBox(cubeModel, {-10, 30, -10}, {10, 50, 10}, kit.AddPlainTexture(cubeModel, "cube", 1, 1, Texel(Brick)));
        floor = kit.Place(floorModel, {0, 0, 0}, 0);
        cube = kit.Place(cubeModel, {0, 40, 0}, 1);
        objects = {{1, floor}, {2, cube}};
        renderer->LoadSceneTextures(objects);
        Look({-150, 220, -150}, {-10, 0, -10});
    }

    SceneObject* floor = nullptr;
    SceneObject* cube = nullptr;
    ObjectMap objects;
};

TEST_F(ShadowScene, PixelsInTheCubesShadowAreHalfDarkAndNoOthersChange)
{
    Draw(objects);
    // Half of (40, 160, 60) is (20, 80, 30). The shadow checks allow a difference of 1 for the
    // rounding of the blend, while lit pixels must match exactly.
    const Rgba halfGrass = {Grass[0] / 2, Grass[1] / 2, Grass[2] / 2, 255};
    // The light's ray through the cube's centre meets the floor near (-10, 0, -10).
    const auto under = Project({-10, 0, -10});
    EXPECT_NE(capture->Stencil(under[0], under[1]), 0);
    EXPECT_TRUE(Near(capture->Pixel(under[0], under[1]), halfGrass, 1)) << capture->Pixel(under[0], under[1])[1];
    const auto away = Project({60, 0, 60});
    EXPECT_EQ(capture->Stencil(away[0], away[1]), 0);
    EXPECT_EQ(capture->Pixel(away[0], away[1]), Grass);
    int shadowed = 0;
    for (int y = 0; y < TestHeight; ++y) {
        for (int x = 0; x < TestWidth; ++x) {
            const Rgba p = capture->Pixel(x, y);
            // The stencil decides which colours are allowed. The background is missing from the
            // shadowed ones, so a stencil mark outside the floor and cube fails as well.
            if (capture->Stencil(x, y) != 0) {
                ++shadowed;
                EXPECT_TRUE(Near(p, halfGrass, 1) || Near(p, {Brick[0] / 2, Brick[1] / 2, Brick[2] / 2, 255}, 1))
                    << x << "," << y;
            } else {
                EXPECT_TRUE(p == Grass || p == Brick || p == DefaultClear) << x << "," << y;
            }
        }
    }
    // Without this count a frame with no shadow at all would pass the loop.
    EXPECT_GT(shadowed, 10);
}

TEST_F(ShadowScene, NoCasterOrAnInvisibleCasterLeavesThePictureAsWithoutShadows)
{
    ObjectMap floorOnly{{1, floor}};
    Draw(floorOnly);
    const FrameCapture* frames = capture.get();
    // The pixels are copied out because the next Draw overwrites the capture.
    std::vector<Rgba> plain;
    for (int y = 0; y < TestHeight; ++y)
        for (int x = 0; x < TestWidth; ++x)
            plain.push_back(frames->Pixel(x, y));

    // SetUp put the clock at 1000, the start time given here, so the frame falls in the hidden
    // time.
    cube->GetBody().GetBlinkTimer()->Start(1000, 0, 1000, 1, 1);  // hidden for its first second
    Draw(objects);
    int differing = 0;
    for (int y = 0; y < TestHeight; ++y)
        for (int x = 0; x < TestWidth; ++x)
            differing += frames->Pixel(x, y) != plain[static_cast<std::size_t>(y * TestWidth + x)] ||
                         frames->Stencil(x, y) != 0;
    EXPECT_EQ(differing, 0) << "an invisible caster";

    // The timer is reset first, so that from here on only the casting flag can explain a missing
    // shadow.
    cube->GetBody().GetBlinkTimer()->Start(0, 0, 0, 1, 0);
    cube->SetCastsShadow(0);
    Draw(objects);
    for (int y = 0; y < TestHeight; ++y)
        for (int x = 0; x < TestWidth; ++x)
            EXPECT_EQ(frames->Stencil(x, y), 0);
    const auto away = Project({60, 0, 60});
    EXPECT_EQ(frames->Pixel(away[0], away[1]), Grass);
    // The cube is drawn again but does not cover this point: the line of sight is still at x = z =
    // -29 when it reaches the height of the cube's underside, 30, and the cube begins at -10.
    const auto under = Project({-10, 0, -10});
    EXPECT_EQ(frames->Pixel(under[0], under[1]), Grass) << "no caster, no shadow";
}

TEST_F(ShadowScene, TwoCastersShadowExactlyWhereEachAloneWould)
{
    Model* secondModel = kit.NewModel();
    kit.AddBox(secondModel, {50, 30, -30}, {70, 50, -10},
               kit.AddPlainTexture(secondModel, "second", 1, 1, Texel(Brick)));
    SceneObject* second = kit.Place(secondModel, {60, 40, -20}, 1);
    // A map of its own takes in the second cube, and the textures are loaded again for it before
    // anything is drawn.
    ObjectMap all{{1, floor}, {2, cube}, {3, second}};
    renderer->LoadSceneTextures(all);
    // Every frame draws the same three objects; only who casts changes.
    const auto shadowed = [&](std::uint8_t first, std::uint8_t other) {
        cube->SetCastsShadow(first);
        second->SetCastsShadow(other);
        Draw(all);
        std::vector<bool> out;
        // Row by row, so entry i is pixel (i % 64, i / 64): entry 130 is column 2 of row 2.
        for (int y = 0; y < TestHeight; ++y)
            for (int x = 0; x < TestWidth; ++x)
                out.push_back(capture->Stencil(x, y) != 0);
        return out;
    };
    const std::vector<bool> firstAlone = shadowed(1, 0);
    const std::vector<bool> secondAlone = shadowed(0, 1);
    const std::vector<bool> both = shadowed(1, 1);
    int onlyFirst = 0, onlySecond = 0;
    for (std::size_t i = 0; i < both.size(); ++i) {
        // Where the shadows overlap, the marks of one caster must not cancel those of the other,
        // and neither may add pixels that belong to no single shadow.
        EXPECT_EQ(both[i], firstAlone[i] || secondAlone[i]) << "pixel " << i % TestWidth << "," << i / TestWidth;
        onlyFirst += firstAlone[i] && !secondAlone[i];
        onlySecond += secondAlone[i] && !firstAlone[i];
    }
    // Each shadow needs some pixels of its own, or the comparison would also hold if one caster
    // had no effect.
    EXPECT_GT(onlyFirst, 5);
    EXPECT_GT(onlySecond, 5);
    const auto under = Project({-10, 0, -10});
    // The capture still holds the frame with both casters, as that was the last one drawn.
    EXPECT_TRUE(Near(capture->Pixel(under[0], under[1]), {Grass[0] / 2, Grass[1] / 2, Grass[2] / 2, 255}, 1));
}

TEST_F(ShadowScene, ThePassRestoresTheStateItChanges)
{
    struct State {
        GLboolean stencil, cull, depthTest, texture, blend, depthMask, vertexArray, scissor;
        GLboolean colourMask[4];
        GLint depthFunc, cullFace, stencilFunc, matrixMode;
        GLfloat colour[4], modelview[16], projection[16];
        // Compares bytes, so floats must come back bit for bit and not merely close.
        bool operator==(const State& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
    };
    const auto read = [] {
        State s;
        // Zeroing first gives any padding a fixed value, which the byte comparison needs.
        std::memset(&s, 0, sizeof s);
        s.stencil = glIsEnabled(GL_STENCIL_TEST);
        s.cull = glIsEnabled(GL_CULL_FACE);
        s.depthTest = glIsEnabled(GL_DEPTH_TEST);
        s.texture = glIsEnabled(GL_TEXTURE_2D);
        s.blend = glIsEnabled(GL_BLEND);
        s.vertexArray = glIsEnabled(GL_VERTEX_ARRAY);
        s.scissor = glIsEnabled(GL_SCISSOR_TEST);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &s.depthMask);
        glGetBooleanv(GL_COLOR_WRITEMASK, s.colourMask);
        glGetIntegerv(GL_DEPTH_FUNC, &s.depthFunc);
        glGetIntegerv(GL_CULL_FACE_MODE, &s.cullFace);
        glGetIntegerv(GL_STENCIL_FUNC, &s.stencilFunc);
        glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
        glGetFloatv(GL_CURRENT_COLOR, s.colour);
        glGetFloatv(GL_MODELVIEW_MATRIX, s.modelview);
        glGetFloatv(GL_PROJECTION_MATRIX, s.projection);
        return s;
    };
    // The colour and the translation differ from OpenGL's defaults, so a pass that only reset them
    // to white and identity would be caught.
    glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
    glLoadIdentity();
    glTranslatef(1, 2, 3);
    const State before = read();
    // Called directly and not through RenderFrame, so the comparison covers the shadow pass alone.
    renderer->DrawShadowVolumes(objects);
    EXPECT_TRUE(read() == before);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The window is shared by the whole test process, so the translation is not left behind.
    glLoadIdentity();
}

}  // namespace
