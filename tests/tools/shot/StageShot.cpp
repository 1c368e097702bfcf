// Draws the generated map, with the player, the monster and the doors, with the game's renderer
// from the eyes of the title fly-over, the ending and the follow camera, times the frames and saves each view as a PNG.
//   stage_shot OUTDIR [width height]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/facade/ModelFacade.h"
#include "model/Model.h"
#include "model/ModelLoader.h"
#include "model/ModelTypes.h"
#include "platform/GlContext.h"
#include "platform/Window.h"
#include "render/GLCamera.h"
#include "render/ModelToolkit.h"
#include "render/ObjectMap.h"
#include "render/TexturedRenderer.h"
#include "game/Mission.h"
#include "physics/PhysicsTypes.h"
#include "render/SkeletalAnimator.h"
#include "scene/CameraBody.h"
#include "scene/MonsterActor.h"
#include "scene/PlayerActor.h"
#include "scene/SceneObject.h"
#include "scene/SceneTypes.h"
#include "tests/render/PngFile.h"
#include "tests/render/ShotWindow.h"
#include "tests/support/FactoryScope.h"

namespace {

// One picture to take, in world coordinates. The title views park the player at (-9000, 0, -9000),
// thousands of units from the eye. In the follow views the target is the player and the eye is the
// player plus (-300, 300, 300): a player at (2300, 60, 200) is seen from (2000, 360, 500). Keep
// that offset when adding a follow view.
struct View {
    const char* name;
    float eye[3];
    float target[3];
    float player[3];  // where the player stands in the view
};

// The title's eye looks along (0, -300, -500) all the way; the ending's look at the player
// (standing past x 2800 on L4) or at the monster (3450, 1366, -500).
const View Views[] = {
    {"title-start", {2800, 1600, 0}, {2800, 1300, -500}, {-9000, 0, -9000}},
    {"title-turn", {2300, 1600, 0}, {2300, 1300, -500}, {-9000, 0, -9000}},
    {"title-glide", {1650, 1050, 250}, {1650, 750, -250}, {-9000, 0, -9000}},
    {"title-end", {1000, 500, 500}, {1000, 200, 0}, {-9000, 0, -9000}},
    {"ending-pan-start", {2900, 1360, 100}, {2900, 1360, -400}, {2900, 1360, -450}},
    {"ending-pan-end", {3250, 1360, 100}, {3250, 1360, -400}, {2900, 1360, -450}},
    {"ending-close-up", {3450, 1416, -400}, {3450, 1416, -500}, {2900, 1360, -450}},
    {"ending-orbit-start", {3000, 1386, -800}, {3450, 1366, -500}, {2900, 1360, -450}},
    {"ending-orbit-middle", {2939, 1542, -487}, {3450, 1366, -500}, {2900, 1360, -450}},
    {"ending-orbit-end", {3450, 1734, -103}, {3450, 1366, -500}, {2900, 1360, -450}},
    {"follow-area0-first-fight", {-220, 360, 500}, {80, 60, 200}, {80, 60, 200}},
    {"follow-area0", {2000, 360, 500}, {2300, 60, 200}, {2300, 60, 200}},
    {"follow-area1", {1900, 860, 100}, {2200, 560, -200}, {2200, 560, -200}},
    {"follow-area2", {2200, 910, 100}, {2500, 610, -200}, {2500, 610, -200}},
    {"follow-area3", {2200, 1410, 25}, {2500, 1110, -275}, {2500, 1110, -275}},
    {"follow-area4", {2050, 1660, -100}, {2350, 1360, -400}, {2350, 1360, -400}},
    {"follow-first-ladder-top", {1975, 860, 330}, {2275, 560, 30}, {2275, 560, 30}},
    {"follow-second-ladder-top", {2675, 1410, 72}, {2975, 1110, -228}, {2975, 1110, -228}},
    {"follow-third-ladder", {1905, 1500, -20}, {2205, 1200, -320}, {2205, 1200, -320}},
};

}  // namespace

// Sets the scene up once, then for each view moves the player and camera, draws a run of frames
// and saves the last one. Returns 2 for a missing argument, 1 when there is no window or GL
// context or when a picture could not be written, and 0 otherwise.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: stage_shot OUTDIR [width height]\n");
        return 2;
    }
    const std::string outDir = argv[1];
    // Width and height count only as a pair: with a width alone, both keep their defaults of 640
    // and 480.
    const int width = argc > 3 ? std::atoi(argv[2]) : 640;
    const int height = argc > 3 ? std::atoi(argv[3]) : 480;
    static WindowHandle window = OpenShotWindow("stage shot", width, height);
    if (!window)
        return 1;
    // Declared outside the block so that the result outlives the renderer and the other scene
    // helpers, which are destroyed at its end.
    int status = 0;
    {
        // Declared first in the block, so it is destroyed last, after the toolkit, camera and
        // renderer.
        FactoryScope scope{{RegisterModelTypes, RegisterSceneTypes, RegisterPhysicsTypes}};
        ModelToolkit toolkit;
        // The renderer and the camera body below both get the address of this one camera, so it
        // has to be declared before them and outlive them.
        GLCamera camera;
        TexturedRenderer renderer(window, width, height, &camera);
        if (!renderer.HasContext()) {
            std::fprintf(stderr, "no GL context\n");
            return 1;
        }
        const std::string mapPath = std::string(BRAWLER_RESOURCE_ROOT) + "/resource/model/Map1.mdl";
        Model* model = ModelFacade::Instance()->GetModelLoader()->Load(mapPath.c_str());
        SceneObject* map = ModelFacade::Instance()->NewSceneObject(model, 0);
        toolkit.InstanceMesh(map);
        // The fighters and doors of the other resources, for judging what the views frame.
        auto load = [](const char* name) {
            const std::string path = std::string(BRAWLER_RESOURCE_ROOT) + "/resource/model/" + name;
            return ModelFacade::Instance()->GetModelLoader()->Load(path.c_str());
        };
        Model* playerModel = load("Corvane.mdl");
        Model* monsterModel = load("Ulgrim.mdl");
        Model* door1Model = load("Door1.mdl");
        Model* door2Model = load("Door2.mdl");
        PlayerActor* player = Mission::BuildPlayer(playerModel, &toolkit, 1);
        MonsterActor* monster = Mission::BuildMonster(monsterModel, &toolkit, 1);
        SceneObject* door1 = Mission::BuildDoor(door1Model, &toolkit);
        SceneObject* door2 = Mission::BuildDoor(door2Model, &toolkit);
        // The position is the point the ending's orbit views look at, so the two must change
        // together. Three perpendicular unit vectors follow; the first is (-1, 0, 0), the opposite
        // of the player's (1, 0, 0).
        monster->SetSpawn(3450, 1366, -500, -1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 7);
        monster->Respawn();
        SkeletalAnimator animator;
        // Once is enough for the monster, since nothing in the loop moves it; the player is
        // animated again for every view.
        animator.Animate(monster);
        // The map and the player have the same keys, 2 and 3, as in the stage view test.
        ObjectMap objects{{2, map}, {3, player}, {9, monster}, {10, door1}, {11, door2}};
        renderer.SetClearColor(243, 191, 63);
        // Has to come after the object map is filled; the same objects serve all the views, so one
        // call before the loop will do.
        renderer.LoadSceneTextures(objects);
        CameraBody viewer(&camera);
        std::vector<std::uint8_t> shot;
        for (const View& view : Views) {
            player->SetSpawn(view.player[0], view.player[1], view.player[2], 1, 0, 0, 0, 0, -1, 0, 1, 0, 0, 0);
            player->Respawn();
            animator.Animate(player);
            // All eight calls pass the same eye and target, and they run before the clock starts,
            // so they do not lower the frame rate.
            for (int i = 0; i < 8; ++i)
                viewer.LookAt(view.eye[0], view.eye[1], view.eye[2], view.target[0], view.target[1], view.target[2]);
            constexpr int Frames = 30;
            const auto start = std::chrono::steady_clock::now();
            for (int frame = 0; frame < Frames; ++frame) {
                // The capture is armed just before the last frame is drawn, because it takes its
                // pixels when that frame is swapped. Arming it after the draw would miss the
                // frame.
                if (frame == Frames - 1) {
                    CaptureOnSwap(shot, width, height);
                }
                renderer.RenderFrame(&viewer, &objects, nullptr);
            }
            // Clears the capture hook, which would otherwise stay set during the next view's
            // frames. The clock is read after this, so the capture's cost is part of the measured
            // time.
            platform::SetSwapObserver({});
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // The rate is an average over the whole run: 30 frames in half a second print as 60.0.
            std::printf("%-20s %5.1f frames a second\n", view.name, Frames / seconds);
            // The view's name becomes the file name, as in stage-title-end.png, so names must be
            // unique or a later view overwrites an earlier one.
            const std::string out = outDir + "/stage-" + view.name + ".png";
            if (!WritePng(out, width, height, shot)) {
                std::fprintf(stderr, "could not write %s\n", out.c_str());
                // A failed write is remembered for the exit status, but the remaining views are
                // still drawn.
                status = 1;
            }
        }
        // The casts give the list a single element type, which the loop needs. Objects go before
        // the models they were built from, and both go while the toolkit still exists.
        for (SceneObject* object : {map, static_cast<SceneObject*>(player), static_cast<SceneObject*>(monster), door1,
                                    door2})
            toolkit.DestroySceneObject(object);
        for (Model* loaded : {model, playerModel, monsterModel, door1Model, door2Model})
            toolkit.ReleaseModel(loaded);
    }
    // The window stays to the process's end, as the game's does.
    return status;
}
