// Draws the generated map with the game's renderer from the eyes of the title fly-over, the
// ending and the follow camera, times the frames and saves each view as a PNG.
//   stage_shot OUTDIR [width height]
#include <GL/gl.h>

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
#include "scene/CameraBody.h"
#include "scene/SceneObject.h"
#include "scene/SceneTypes.h"
#include "tests/render/PngFile.h"
#include "tests/support/FactoryScope.h"

namespace {

struct View {
    const char* name;
    float eye[3];
    float target[3];
};

// The title's eye looks along (0, -300, -500) all the way; the ending's look at the player
// (standing past x 2800 on L4) or at the monster (3450, 1366, -500).
const View Views[] = {
    {"title-start", {2800, 1600, 0}, {2800, 1300, -500}},
    {"title-turn", {2300, 1600, 0}, {2300, 1300, -500}},
    {"title-glide", {1650, 1050, 250}, {1650, 750, -250}},
    {"title-end", {1000, 500, 500}, {1000, 200, 0}},
    {"ending-pan-start", {2900, 1360, 100}, {2900, 1360, -400}},
    {"ending-pan-end", {3250, 1360, 100}, {3250, 1360, -400}},
    {"ending-close-up", {3450, 1416, -400}, {3450, 1416, -500}},
    {"ending-orbit-start", {3000, 1386, -800}, {3450, 1366, -500}},
    {"ending-orbit-middle", {2939, 1542, -487}, {3450, 1366, -500}},
    {"ending-orbit-end", {3450, 1734, -103}, {3450, 1366, -500}},
    {"follow-area0", {2000, 360, 500}, {2300, 60, 200}},
    {"follow-area1", {1900, 860, 100}, {2200, 560, -200}},
    {"follow-area2", {2200, 910, 100}, {2500, 610, -200}},
    {"follow-area3", {2200, 1410, 25}, {2500, 1110, -275}},
    {"follow-area4", {2050, 1660, -100}, {2350, 1360, -400}},
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: stage_shot OUTDIR [width height]\n");
        return 2;
    }
    const std::string outDir = argv[1];
    const int width = argc > 3 ? std::atoi(argv[2]) : 640;
    const int height = argc > 3 ? std::atoi(argv[3]) : 480;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!platform::InitializeVideo()) {
        std::fprintf(stderr, "no video\n");
        return 1;
    }
    platform::WindowSpec spec;
    spec.title = "stage shot";
    spec.width = width;
    spec.height = height;
    spec.visible = std::strcmp(std::getenv("SDL_VIDEODRIVER"), "offscreen") != 0;
    static WindowHandle window = platform::CreateAppWindow(spec, nullptr, nullptr);
    if (!window) {
        std::fprintf(stderr, "no window\n");
        return 1;
    }
    int status = 0;
    {
        FactoryScope scope{{RegisterModelTypes, RegisterSceneTypes}};
        ModelToolkit toolkit;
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
        ObjectMap objects{{2, map}};
        renderer.SetClearColor(243, 191, 63);
        renderer.LoadSceneTextures(objects);
        CameraBody viewer(&camera);
        std::vector<std::uint8_t> shot;
        for (const View& view : Views) {
            for (int i = 0; i < 8; ++i)
                viewer.LookAt(view.eye[0], view.eye[1], view.eye[2], view.target[0], view.target[1], view.target[2]);
            constexpr int Frames = 30;
            const auto start = std::chrono::steady_clock::now();
            for (int frame = 0; frame < Frames; ++frame) {
                if (frame == Frames - 1) {
                    platform::SetSwapObserver([&] {
                        shot.assign(static_cast<std::size_t>(width) * height * 4, 0);
                        glPixelStorei(GL_PACK_ALIGNMENT, 1);
                        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, shot.data());
                    });
                }
                renderer.RenderFrame(&viewer, &objects, nullptr);
            }
            platform::SetSwapObserver({});
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf("%-20s %5.1f frames a second\n", view.name, Frames / seconds);
            const std::string out = outDir + "/stage-" + view.name + ".png";
            if (!WritePng(out, width, height, shot)) {
                std::fprintf(stderr, "could not write %s\n", out.c_str());
                status = 1;
            }
        }
        toolkit.DestroySceneObject(map);
        toolkit.ReleaseModel(model);
    }
    // The window stays to the process's end, as the game's does.
    return status;
}
