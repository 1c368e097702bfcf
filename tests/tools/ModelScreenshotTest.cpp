// The generated models drawn by the game's own renderer and animator in an offscreen window,
// saved as pictures under the build tree.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/facade/ModelFacade.h"
#include "model/Model.h"
#include "platform/GlContext.h"
#include "platform/Window.h"
#include "render/GLCamera.h"
#include "render/ModelToolkit.h"
#include "render/ObjectMap.h"
#include "render/SkeletalAnimator.h"
#include "render/TexturedRenderer.h"
#include "scene/ActionStep.h"
#include "scene/CameraBody.h"
#include "scene/SceneIds.h"
#include "scene/SceneObject.h"
#include "scene/SceneTypes.h"
#include "model/ModelLoader.h"
#include "model/ModelTypes.h"
#include "tests/tools/ModelFiles.h"
#include "tests/tools/ModelPicture.h"

namespace {

// Window, renderer, pixel readback and saved picture all use this size and have to agree. It makes
// 307200 pixels, the measure for the thresholds in the tests.
constexpr int Width = 640, Height = 480;

// Creates the hidden window on first use and shares it among the tests. A failed attempt is
// remembered as well, so later tests get the same null handle.
WindowHandle ShotWindow()
{
    static WindowHandle window = [] {
        // Has to come before video starts. The final 0 leaves a driver already set in the
        // environment in place.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (!platform::InitializeVideo())
            return WindowHandle{};
        platform::WindowSpec spec;
        spec.title = "resource pictures";
        spec.width = Width;
        spec.height = Height;
        spec.visible = false;
        return platform::CreateAppWindow(spec, nullptr, nullptr);
    }();
    return window;
}

// One thing to put in the scene. With an animation it is posed at the given feet position and
// facing; without one, Place ignores both of those.
struct Placed {
    const char* file;
    EntityKind kind;
    Point3 at;  // the feet
    float facing[3];
    const char* animation;  // null: a plain object showing variant `keyframe`
    int keyframe;
    // Half-way from this key frame of the same model, when given.
    const char* fromAnimation = nullptr;
    // Read only when fromAnimation is set.
    int fromKeyframe = 0;
};

class ResourceShots : public ::testing::Test {
protected:
    // The types are registered before any model is loaded, and the window must exist before the
    // renderer is built on it. A failed assertion skips the test body but still runs TearDown,
    // which copes with members that are still null.
    void SetUp() override
    {
        scope = std::make_unique<FactoryScope>(
            std::initializer_list<FactoryScope::Registration>{RegisterModelTypes, RegisterSceneTypes});
        ASSERT_NE(ShotWindow(), nullptr) << "no GL window";
        renderer = std::make_unique<TexturedRenderer>(ShotWindow(), Width, Height, &camera);
        ASSERT_TRUE(renderer->HasContext()) << "no GL context";
        viewer = std::make_unique<CameraBody>(&camera);
        // Copies the frame's pixels into frame, where Shoot picks them up. The callback holds this
        // fixture's address, so it must be replaced before the fixture goes.
        platform::SetSwapObserver([this] {
            frame.assign(static_cast<std::size_t>(Width * Height * 4), 0);
            // Rows are packed without padding, matching the width * height * 4 bytes reserved
            // above.
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
        });
    }
    // Unhooks the observer first, then destroys the scene objects before the models they were made
    // from. The type registrations go last.
    void TearDown() override
    {
        platform::SetSwapObserver({});
        Clear();
        for (Model* model : loaded)
            toolkit.ReleaseModel(model);
        viewer.reset();
        renderer.reset();
        scope.reset();
    }

    // Loads the file anew on each call, so a model placed twice exists twice. Clear does not
    // release these; they stay until TearDown.
    Model* ModelOf(const std::string& file)
    {
        Model* model = ModelFacade::Instance()->GetModelLoader()->Load(
            (ResourceRoot() / "resource" / "model" / file).string().c_str());
        loaded.push_back(model);
        return model;
    }

    // Builds a scene object and puts it straight into its final pose by setting the body's steps
    // and reach timer by hand, so no game time has to pass.
    void Place(const Placed& what)
    {
        Model* model = ModelOf(what.file);
        SceneObject* object = ModelFacade::Instance()->NewSceneObject(model, what.kind);
        toolkit.InstanceMesh(object);
        toolkit.InstanceSkeleton(object);
        if (what.animation) {
            // The body is positioned by its centre, 60 above the feet: feet at height 1306 give a
            // centre at 1366.
            const float centre[3] = {what.at[0], what.at[1] + 60, what.at[2]};
            object->GetBody().SetSizeAndPosition(centre, 60, 120);
            // Up crossed with facing, for a level facing: (1, 0, 0) gives left (0, 0, -1), and (0,
            // 0, 1) gives (1, 0, 0).
            const float left[3] = {what.facing[2], 0, -what.facing[0]};
            const float up[3] = {0, 1, 0};
            object->GetBody().SetAxes(what.facing, left, up);
            steps.push_back(std::make_unique<ActionStep>(model->FindAnimation(what.animation), what.keyframe, 100, 0));
            // Pushed after the target step, so the starting pose is the last element and the
            // target the one before it. The selection below depends on this order.
            if (what.fromAnimation)
                steps.push_back(std::make_unique<ActionStep>(model->FindAnimation(what.fromAnimation), what.fromKeyframe, 100, 0));
            object->SetCastsShadow(1);
        } else {
            steps.push_back(std::make_unique<ActionStep>("shown", what.keyframe, 0, 80));
        }
        const bool blended = what.animation && what.fromAnimation;
        // A blend goes from the last step to the one before it; otherwise both pointers name the
        // same step. The bodies keep raw pointers, which stay valid when the vector grows because
        // it holds the steps through unique_ptr.
        object->GetBody().SetPreviousStep(steps.back().get());
        object->GetBody().SetCurrentStep(steps[steps.size() - (blended ? 2 : 1)].get());
        object->GetBody().GetReachTimer()->Start(100);
        // 50 of 100 stops half-way between the two poses, while 100 shows the target fully
        // reached.
        object->GetBody().GetReachTimer()->SetElapsed(blended ? 50 : 100);
        animator.Animate(object);
        // The size serves as the next free key, which holds as long as objects are removed from
        // the end or all at once.
        objects[static_cast<std::int32_t>(objects.size())] = object;
    }

    // Objects go before steps, because their bodies point at the steps.
    void Clear()
    {
        for (auto& [key, object] : objects)
            toolkit.DestroySceneObject(object);
        objects.clear();
        steps.clear();
    }

    // Draws what is placed from the eye towards the target; answers the frame, rows bottom-up.
    std::vector<std::uint8_t> Shoot(Point3 eye, Point3 target, const std::string& name)
    {
        // Done for each shot, since objects may have been placed since the previous one.
        renderer->LoadSceneTextures(objects);
        for (int i = 0; i < 8; ++i)
            viewer->LookAt(eye[0], eye[1], eye[2], target[0], target[1], target[2]);
        // The swap observer fills frame during this call, so the picture can be made only
        // afterwards.
        renderer->RenderFrame(viewer.get(), &objects, nullptr);
        ModelPicture picture(Width, Height);
        picture.LoadBottomUpRgba(frame);
        EXPECT_TRUE(picture.SavePng(ArtefactFolder("screenshots") / (name + ".png")));
        // Returned by value, so earlier shots stay intact for comparison when the next one
        // overwrites frame.
        return frame;
    }

    // Counts pixels, not bytes: a pixel with several changed channels adds one. Alpha is ignored,
    // and the count stops at the end of the shorter buffer.
    static int Differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
    {
        int differing = 0;
        for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
            differing += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
        return differing;
    }

    std::unique_ptr<FactoryScope> scope;
    GLCamera camera;
    std::unique_ptr<TexturedRenderer> renderer;
    std::unique_ptr<CameraBody> viewer;
    ModelToolkit toolkit;
    SkeletalAnimator animator;
    ObjectMap objects;
    std::vector<Model*> loaded;
    std::vector<std::unique_ptr<ActionStep>> steps;
    std::vector<std::uint8_t> frame;
};

// Fighters on the ground level, seen as the follow camera sees the player.
TEST_F(ResourceShots, FightersInTheirKeyPosesOnTheMap)
{
    const float east[3] = {1, 0, 0}, front[3] = {0, 0, 1};
    struct Row {
        const char* file;
        EntityKind kind;
        const char* name;
        std::vector<std::pair<const char*, int>> poses;
    };
    const std::vector<Row> rows = {
        {"Corvane.mdl", Kind::Player, "corvane", {{"walk", 0}, {"walk", 1}, {"right hand beat", 2}, {"kick", 2}, {"beaten", 3}, {"beaten", 4}}},
        {"Tessick.mdl", Kind::Enemy, "tessick", {{"walk", 2}, {"left hand beat", 2}, {"kick", 2}, {"jump", 1}, {"beaten", 2}, {"beaten", 4}}},
        {"Ulgrim.mdl", Kind::Monster, "ulgrim", {{"walk", 0}, {"walk", 1}, {"roar", 1}, {"roar", 3}, {"scare", 0}, {"scare", 1}}},
    };
    for (const Row& row : rows) {
        for (const char* view : {"follow", "front"}) {
            // Each view starts from the bare map, so the first shot is a baseline taken from
            // exactly the same eye and target as the one with fighters.
            Clear();
            Place({"Map1.mdl", Kind::Map, {0, 0, 0}, {0, 0, 1}, nullptr, 0});
            // The follow camera's view of fighters walking east; and face on from inside the ground level.
            const bool follow = std::string(view) == "follow";
            const Point3 target{790, 60, follow ? 150.0f : 80.0f};
            // The follow eye sits at (-300, +300, +300) from its target: (790, 60, 150) becomes
            // (490, 360, 450).
            const Point3 eye = follow ? Point3{490, 360, 450} : Point3{790, 110, 292};
            const std::vector<std::uint8_t> empty = Shoot(eye, target, std::string("map_") + view);
            // Six poses stand 55 apart from x = 650 to 925, which centres the row close to the
            // target's 790.
            for (std::size_t i = 0; i < row.poses.size(); ++i)
                Place({row.file, row.kind, {650 + 55.0f * static_cast<float>(i), 0, follow ? 150.0f : 80.0f},
                       {follow ? east[0] : front[0], 0, follow ? east[2] : front[2]}, row.poses[i].first,
                       row.poses[i].second});
            const std::vector<std::uint8_t> shot = Shoot(eye, target, std::string(row.name) + "_" + view);
            // About 1.6 percent of the frame must change, enough to catch fighters that are
            // missing or hidden by the map.
            EXPECT_GT(Differing(shot, empty), 5000) << row.name << " hardly shows";
        }
    }
}

// Half-way between key poses, as the animator blends them while a step reaches its pose.
TEST_F(ResourceShots, FightersHalfWayBetweenKeyPoses)
{
    struct Blend {
        const char* from;
        int fromKey;
        const char* to;
        int toKey;
    };
    const std::vector<Blend> blends = {{"walk", 0, "right hand beat", 2}, {"walk", 1, "kick", 2}, {"beaten", 3, "beaten", 4},
                                       {"beaten", 4, "walk", 1},          {"jump", 0, "jump", 2},  {"climb", 0, "climb", 1}};
    Place({"Map1.mdl", Kind::Map, {0, 0, 0}, {0, 0, 1}, nullptr, 0});
    const Point3 target{790, 60, 80}, eye{790, 110, 292};
    const std::vector<std::uint8_t> empty = Shoot(eye, target, "map_front");
    // Place takes the pose being reached first and the starting pose last, the reverse of the
    // order in Blend.
    for (std::size_t i = 0; i < blends.size(); ++i)
        Place({"Corvane.mdl", Kind::Player, {650 + 55.0f * static_cast<float>(i), 0, 80}, {0, 0, 1}, blends[i].to,
               blends[i].toKey, blends[i].from, blends[i].fromKey});
    EXPECT_GT(Differing(Shoot(eye, target, "corvane_half_way"), empty), 5000);
}

// Each door closed and open from the follow camera at the start of its section.
TEST_F(ResourceShots, DoorsSeenByTheFollowCamera)
{
    struct DoorView {
        const char* file;
        Point3 player;
    };
    for (const DoorView& door : {DoorView{"Door1.mdl", {2270, 560, -40}}, DoorView{"Door2.mdl", {2700, 610, -200}}}) {
        std::vector<std::vector<std::uint8_t>> shots;
        // The scene is rebuilt for each variant, so the two shots differ in the door's variant
        // alone.
        for (int variant : {0, 3}) {
            Clear();
            Place({"Map1.mdl", Kind::Map, {0, 0, 0}, {0, 0, 1}, nullptr, 0});
            Place({door.file, Kind::Door, {0, 0, 0}, {0, 0, 1}, nullptr, variant});
            // The same offset as the follow view of the fighters: a player at (2270, 560, -40)
            // gives an eye at (1970, 860, 260).
            const Point3 eye{door.player[0] - 300, door.player[1] + 300, door.player[2] + 300};
            // Keeps the first five letters of the file name, giving names such as Door1_variant0.
            shots.push_back(Shoot(eye, door.player, std::string(door.file).substr(0, 5) + "_variant" + std::to_string(variant)));
        }
        EXPECT_GT(Differing(shots[0], shots[1]), 300) << door.file << " does not show its opening";
    }
}

// The cutscene boards from the opening's camera, and the monster's close-up in the ending.
TEST_F(ResourceShots, CutsceneBoardsAndTheEndingCloseUp)
{
    for (const auto& [file, variant] : std::vector<std::pair<const char*, int>>{{"Opening.mdl", 0}, {"Opening.mdl", 8}, {"Scene1.mdl", 3}}) {
        Clear();
        // Black is what the loop below counts as background, so the two must change together.
        // Black pixels on the board itself also count as background.
        renderer->SetClearColor(0, 0, 0);
        Place({file, file[0] == 'O' ? Kind::Opening : Kind::SceneOne, {0, 0, 0}, {0, 0, 1}, nullptr, variant});
        const std::vector<std::uint8_t> straight =
            Shoot({0, 0, 100}, {0, 0, 0}, std::string(file).substr(0, 6) + "_" + std::to_string(variant));
        // The same distance of 100 from the board, moved 40 degrees to the side: 100 * sin 40 is
        // 64.28 and 100 * cos 40 is 76.6.
        const std::vector<std::uint8_t> turned =
            Shoot({64.28f, 0, 76.6f}, {0, 0, 0}, std::string(file).substr(0, 6) + "_" + std::to_string(variant) + "_turned");
        // The board fills much of the frame: at most two thirds keep the clear colour.
        int clear = 0;
        for (std::size_t i = 0; i + 3 < straight.size(); i += 4)
            clear += straight[i] == 0 && straight[i + 1] == 0 && straight[i + 2] == 0;
        // The limit is 204800 of the 307200 pixels.
        EXPECT_LT(clear, Width * Height * 2 / 3) << file;
        // A board drawn the same from both eyes would fail here.
        EXPECT_GT(Differing(straight, turned), 1000);
    }
    Clear();
    renderer->SetClearColor(243, 191, 63);
    Place({"Map1.mdl", Kind::Map, {0, 0, 0}, {0, 0, 1}, nullptr, 0});
    for (const auto& [animation, keyframe] : std::vector<std::pair<const char*, int>>{{"roar", 1}, {"scare", 1}}) {
        Place({"Ulgrim.mdl", Kind::Monster, {3450, 1306, -500}, {-1, 0, 0}, animation, keyframe});
        // The eye is 100 from the target and 110 above the feet, on the left side of a monster
        // facing -x. These shots are saved for viewing, with no pixel comparison.
        Shoot({3450, 1416, -400}, {3450, 1416, -500}, std::string("ending_closeup_") + animation);
        // Takes away the monster just placed, which has the highest key, so the next pose stands
        // alone on the map. The object is destroyed while its map entry still holds the pointer.
        toolkit.DestroySceneObject(objects.rbegin()->second);
        objects.erase(objects.rbegin()->first);
    }
}

}  // namespace
