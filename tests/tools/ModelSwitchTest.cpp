// The doors and the cutscene boards: switches with the variants their action tables step
// through, textured, and framed for the cameras that look at them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/Model.h"
#include "model/Polygon.h"
#include "model/PolygonSwitch.h"
#include "model/PolygonVariant.h"
#include "model/Texture.h"
#include "model/Vertex.h"
#include "tests/tools/ModelFiles.h"
#include "tests/tools/ModelPicture.h"
#include "tests/tools/ModelPosing.h"

namespace {

// Number of variants in each switched model, keyed by file name. The tests use the count as the
// exclusive upper bound of a variant index. Some look it up with at(), which throws for a name not
// listed, so a file added to the camera table needs its entry here too.
const std::map<std::string, int> SwitchedModels = {
    {"Door1.mdl", 4}, {"Door2.mdl", 4}, {"Opening.mdl", 11}, {"Scene1.mdl", 9}};

// Searches the model's texture table for the key the polygon holds and gives nullptr when no key
// matches, so a caller can assert that the model carries every texture its polygons ask for.
const Texture* TextureOf(const Model& model, const Polygon* polygon)
{
    for (auto it = model.TexturesBegin(); it != model.TexturesEnd(); ++it)
        if (it->first == polygon->GetTexture())
            return it->second;
    return nullptr;
}

// Gives one polygon per switch: the chosen entry where the switch has entries, the base polygon
// where it has none. The variant must be a valid index for every switch that has entries, as
// nothing is checked here; the first test compares those entry counts with the table above.
std::vector<const Polygon*> Shown(const Model& model, int variant)
{
    std::vector<const Polygon*> shown;
    for (auto it = model.SwitchesBegin(); it != model.SwitchesEnd(); ++it)
        shown.push_back((*it)->GetEntryCount() ? (*it)->GetEntry(variant)->GetPolygon() : (*it)->GetBasePolygon());
    return shown;
}

// Leaves out switches without entries, unlike Shown, so that parts which stay the same in every
// variant cannot hide or fake a difference between variants.
std::vector<const Polygon*> Switched(const Model& model, int variant)
{
    std::vector<const Polygon*> switched;
    for (auto it = model.SwitchesBegin(); it != model.SwitchesEnd(); ++it)
        if ((*it)->GetEntryCount())
            switched.push_back((*it)->GetEntry(variant)->GetPolygon());
    return switched;
}

// Where a point lands in a 4:3 view with a 54 degree vertical field: (x, y) in -1..1 when seen.
std::pair<float, float> Project(Point3 eye, Point3 target, Point3 p)
{
    auto sub = [](Point3 a, Point3 b) { return Point3{a[0] - b[0], a[1] - b[1], a[2] - b[2]}; };
    auto dot = [](Point3 a, Point3 b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    auto unit = [&dot](Point3 a) {
        const float l = std::sqrt(dot(a, a));
        return Point3{a[0] / l, a[1] / l, a[2] / l};
    };
    // Builds the view axes from cross products with +y as up: looking along -z gives f (0, 0, -1),
    // r (1, 0, 0) and u (0, 1, 0). The eye must differ from the target and the view must not be
    // vertical, or unit divides by a zero length.
    const Point3 f = unit(sub(target, eye));
    const Point3 r = unit({f[1] * 0 - f[2] * 1, f[2] * 0 - f[0] * 0, f[0] * 1 - f[1] * 0});
    const Point3 u{r[1] * f[2] - r[2] * f[1], r[2] * f[0] - r[0] * f[2], r[0] * f[1] - r[1] * f[0]};
    const Point3 d = sub(p, eye);
    // Seen from (0, 0, 100) towards the origin, the point (50, 50, 0) has depth 100 and focal is
    // about 1.96. So y is 0.5 * 1.96 = 0.98, just inside the top edge, and x is that over 4/3,
    // about 0.74.
    const float z = dot(d, f), focal = 1 / std::tan(27 * 3.14159265f / 180);
    return {dot(d, r) / z * focal / (4.0f / 3), dot(d, u) / z * focal};
}

class SwitchedFiles : public ::testing::Test {
protected:
    // Throws because a fatal ASSERT cannot be used in a function that returns a value; the test
    // framework turns the exception into a failure that names the file.
    const Model& Get(const std::string& name)
    {
        const Model* model = models.Load(name);
        if (!model)
            throw std::runtime_error(name + " does not load");
        return *model;
    }
    LoadedModels models;
};

TEST_F(SwitchedFiles, HoldSwitchesWithTheVariantsTheirActionsStepThrough)
{
    for (const auto& [file, variants] : SwitchedModels) {
        const Model* model = models.Load(file);
        ASSERT_NE(model, nullptr) << file;
        int switched = 0;
        for (auto it = model->SwitchesBegin(); it != model->SwitchesEnd(); ++it) {
            if ((*it)->GetEntryCount() == 0)
                continue;
            ++switched;
            // Fatal, so that the loop below never asks a switch for a slot it does not have.
            ASSERT_EQ((*it)->GetEntryCount(), variants) << file;
            for (int slot = 0; slot < variants; ++slot) {
                ASSERT_NE((*it)->GetEntry(slot), nullptr) << file << " slot " << slot;
                // An entry's own slot number has to agree with its position, since the other tests
                // pick variants by position.
                EXPECT_EQ((*it)->GetEntry(slot)->GetSlot(), slot) << file;
            }
        }
        EXPECT_GT(switched, 0) << file;
        EXPECT_EQ(model->GetFaceCount(), 0) << file << ": faces of an unposed object are drawn unswitched";
    }
}

TEST_F(SwitchedFiles, EveryDrawnPolygonIsTexturedCornerByCorner)
{
    for (const auto& [file, variants] : SwitchedModels) {
        const Model& model = Get(file);
        for (int k = 0; k < variants; ++k)
            for (const Polygon* polygon : Shown(model, k)) {
                const Texture* texture = TextureOf(model, polygon);
                ASSERT_NE(texture, nullptr) << file << " variant " << k;
                EXPECT_NE(texture->GetPixels(), nullptr);
                // One texture coordinate per vertex; with fewer, some corner would have no place
                // in the picture.
                EXPECT_EQ(polygon->GetTexCoordCount(), polygon->GetVertexCount()) << file;
                EXPECT_GE(polygon->GetVertexCount(), 3) << file;
            }
    }
}

TEST_F(SwitchedFiles, EveryCutsceneVariantShowsItsOwnPicture)
{
    for (const char* file : {"Opening.mdl", "Scene1.mdl"}) {
        const Model& model = Get(file);
        const int variants = SwitchedModels.at(file);
        // Keyed by pixel content rather than by texture name, so the same picture stored under two
        // names counts once.
        std::set<std::vector<std::uint8_t>> pictures;
        for (int k = 0; k < variants; ++k)
            for (const Polygon* polygon : Switched(model, k)) {
                const Texture* texture = TextureOf(model, polygon);
                pictures.insert(std::vector<std::uint8_t>(
                    texture->GetPixels(), texture->GetPixels() + texture->GetWidth() * texture->GetHeight() * 4));
            }
        // Polygons of one variant may share a picture, but a picture repeated in another variant
        // lowers the count: 11 variants with one pair alike would give 10.
        EXPECT_EQ(static_cast<int>(pictures.size()), variants) << file;
    }
}

// Variant 0 shuts the doorway; variant 3 leaves its middle open.
TEST_F(SwitchedFiles, DoorsGoFromShutToOpenOverTheirVariants)
{
    for (const char* file : {"Door1.mdl", "Door2.mdl"}) {
        const Model& model = Get(file);
        float low = 1e9f, high = -1e9f;
        // The centre is measured over the shut door with its unswitched polygons included, then
        // reused for the open variant, so both are probed at the same places.
        for (const Polygon* polygon : Shown(model, 0))
            for (auto v = polygon->VerticesBegin(); v != polygon->VerticesEnd(); ++v) {
                low = std::min(low, (*v)->GetCoord(0));
                high = std::max(high, (*v)->GetCoord(0));
            }
        const float middle = (low + high) / 2;
        // Tests x against each switched polygon's extent separately, ends included. Two leaves
        // with a gap between them therefore leave the gap uncovered, while a single polygon
        // reaching across it would count as covering. Height and depth play no part.
        auto covers = [&](int variant, float x) {
            for (const Polygon* polygon : Switched(model, variant)) {
                float a = 1e9f, b = -1e9f;
                for (auto v = polygon->VerticesBegin(); v != polygon->VerticesEnd(); ++v) {
                    a = std::min(a, (*v)->GetCoord(0));
                    b = std::max(b, (*v)->GetCoord(0));
                }
                if (a <= x && x <= b)
                    return true;
            }
            return false;
        };
        // Probes on both sides of the centre, so the opening must be more than 60 wide and a leaf
        // left standing on one side is noticed.
        for (float dx : {-30.0f, -1.0f, 1.0f, 30.0f}) {
            EXPECT_TRUE(covers(0, middle + dx)) << file << " is not shut at " << dx;
            EXPECT_FALSE(covers(3, middle + dx)) << file << " is not open at " << dx;
        }
    }
}

// One view of one model. The name labels failures and also becomes the picture's file name, so it
// must differ between cases.
struct CameraCase {
    const char* file;
    Point3 eye, target;
    const char* name;
};

// The follow camera stands 300 behind, left and above the player: the first door at the start of
// the fight in area 1, the second with the player in area 2 past x 2680; the boards from where
// the opening's camera starts and after its 40 degree turn.
const std::vector<CameraCase> Cameras = {
    {"Door1.mdl", {1970, 860, 260}, {2270, 560, -40}, "door1_follow"},
    {"Door1.mdl", {1900, 860, 100}, {2200, 560, -200}, "door1_follow_back"},
    {"Door2.mdl", {2400, 910, 100}, {2700, 610, -200}, "door2_follow"},
    {"Door2.mdl", {2500, 910, 100}, {2800, 610, -200}, "door2_follow_near"},
    {"Opening.mdl", {0, 0, 100}, {0, 0, 0}, "opening_front"},
    {"Opening.mdl", {64.28f, 0, 76.60f}, {0, 0, 0}, "opening_turned"},
    {"Opening.mdl", {-64.28f, 0, 76.60f}, {0, 0, 0}, "opening_turned_other_way"},
    {"Scene1.mdl", {0, 0, 100}, {0, 0, 0}, "scene1_front"},
    {"Scene1.mdl", {64.28f, 0, 76.60f}, {0, 0, 0}, "scene1_turned"},
};

TEST_F(SwitchedFiles, StandWhollyInTheCamerasThatShowThem)
{
    for (const CameraCase& camera : Cameras) {
        const Model& model = Get(camera.file);
        const int variants = SwitchedModels.at(camera.file);
        for (int k = 0; k < variants; ++k) {
            float spanX = 0, spanY = 0;
            float low[2] = {1e9f, 1e9f}, high[2] = {-1e9f, -1e9f};
            for (const Polygon* polygon : Shown(model, k))
                for (auto v = polygon->VerticesBegin(); v != polygon->VerticesEnd(); ++v) {
                    const auto [x, y] = Project(camera.eye, camera.target, {(*v)->GetCoord(0), (*v)->GetCoord(1), (*v)->GetCoord(2)});
                    // Checked for every vertex, unswitched polygons included. The bounds are
                    // strict, and a coordinate that is not a number fails as well.
                    EXPECT_TRUE(std::abs(x) < 1 && std::abs(y) < 1) << camera.name << " variant " << k << " is cut off";
                    low[0] = std::min(low[0], x);
                    low[1] = std::min(low[1], y);
                    high[0] = std::max(high[0], x);
                    high[1] = std::max(high[1], y);
                }
            spanX = high[0] - low[0];
            spanY = high[1] - low[1];
            // The whole view is 2 units across, so the larger extent has to fill more than 7.5% of
            // the picture's width or height.
            EXPECT_GT(std::max(spanX, spanY), 0.15f) << camera.name << " shows it too small";
        }
        // A picture of every variant in one strip.
        ModelPicture strip(320 * std::min(variants, 6), 240 * ((variants + 5) / 6));
        strip.Clear(60, 60, 70);
        for (int k = 0; k < variants; ++k) {
            ModelPicture picture(320, 240);
            picture.Clear(60, 60, 70);
            // The same 54 degrees and 4:3 shape that Project assumes; change them together, or the
            // saved picture no longer shows what was measured.
            picture.LookAt(camera.eye, camera.target, 54);
            picture.Draw(model, RestVertices(model), {0, 0, 0}, k);
            // Six pictures to a row: Opening's 11 variants make a strip of 1920 x 480, and variant
            // 7 lands in column 1 of row 1, at (320, 240).
            strip.Paste(picture, 320 * (k % 6), 240 * (k / 6));
        }
        EXPECT_TRUE(strip.SavePng(ArtefactFolder("models") / (std::string(camera.name) + ".png")));
    }
}

}  // namespace
