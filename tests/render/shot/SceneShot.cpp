// Draws a textured, skinned, shadowed scene with overlay text in a window of its own, times
// the frames and saves the last one as a PNG.
//   render_shot OUT.png [frames] [width height] [grid]
#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/Animation.h"
#include "model/Bone.h"
#include "model/BoneKey.h"
#include "model/Keyframe.h"
#include "model/Skeleton.h"
#include "platform/GlContext.h"
#include "platform/Window.h"
#include "render/GLCamera.h"
#include "render/OverlayList.h"
#include "render/SkeletalAnimator.h"
#include "render/TexturedRenderer.h"
#include "scene/ActionStep.h"
#include "scene/CameraBody.h"
#include "tests/render/PngFile.h"
#include "tests/render/ShotWindow.h"
#include "tests/render/SceneFixtures.h"

namespace {

// Builds size x size opaque RGBA texels, row by row; the parity of the cell's column plus row
// picks the colour. With size 32 and cell 16, texel (16, 0) has 1 + 0 = 1 and takes b, while (16,
// 16) has 1 + 1 = 2 and takes a.
std::vector<std::uint8_t> Checker(int size, int cell, std::array<std::uint8_t, 3> a, std::array<std::uint8_t, 3> b)
{
    std::vector<std::uint8_t> texels;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const auto& c = ((x / cell + y / cell) % 2 == 0) ? a : b;
            texels.insert(texels.end(), {c[0], c[1], c[2], 255});
        }
    }
    return texels;
}

// A ground of grid x grid squares, two triangles each, one texture repeat per square.
Model* Ground(SceneKit& kit, int grid, float half)
{
    Model* model = kit.NewModel();
    const Texture* texture = kit.AddTexture(model, "ground", 32, 32, Checker(32, 16, {70, 150, 70}, {110, 190, 100}));
    std::vector<Vertex*> points;
    // The squares span -half to half: with half 600 and 40 squares a side, a square is 30 units
    // wide.
    const float step = 2 * half / grid;
    for (int j = 0; j <= grid; ++j)
        for (int i = 0; i <= grid; ++i)
            points.push_back(kit.AddVertex(model, {-half + i * step, 0, -half + j * step}));
    // Points were added row by row with grid + 1 in a row, one more than there are squares, so for
    // grid 40 at(1, 2) is point 2 * 41 + 1 = 83.
    const auto at = [&](int i, int j) { return points[static_cast<std::size_t>(j * (grid + 1) + i)]; };
    for (int j = 0; j < grid; ++j) {
        for (int i = 0; i < grid; ++i) {
            kit.AddFace(model, at(i, j), at(i, j + 1), at(i + 1, j + 1), texture);
            Face* second = kit.AddFace(model, at(i, j), at(i + 1, j + 1), at(i + 1, j), texture);
            // This triangle has the far point (i + 1, j + 1) as its corner 1, where the first has
            // it as corner 2, so corners 1 and 2 get coordinates of their own to keep one repeat
            // over the square.
            second->SetTexCoord(1, 1, 1);
            second->SetTexCoord(2, 0, 1);
        }
    }
    return model;
}

// A figure of boxes on three bones (hips, chest, arm) with a rest pose and a pose with the
// chest turned and the arm raised; its feet at the model's origin.
struct Figure {
    Model* model;
    // The model is given the address of this animation, which is given those of the keyframes, and
    // they those of the keys. A filled Figure must therefore stay where it is: a copy would still
    // refer to the original's members.
    Animation animation;
    Keyframe keyframes[2];
    // Indexed by pose first, then by bone.
    BoneKey keys[2][3];
};

void SetKey(BoneKey& key, int bone, const Point& translation, float angleDeg, const Point& axis)
{
    // A quaternion takes half the angle, hence 360 and not 180: 70 degrees gives about 0.611
    // radians, so the axis is scaled by 0.574 and w is 0.819. The axis must have unit length.
    const float half = angleDeg * 3.14159265f / 360.0f;
    key.SetBone(bone);
    key.SetTranslation(translation[0], translation[1], translation[2]);
    key.SetRotation(axis[0] * std::sin(half), axis[1] * std::sin(half), axis[2] * std::sin(half), std::cos(half));
}

void BuildFigure(SceneKit& kit, Figure& figure)
{
    Model* model = kit.NewModel();
    figure.model = model;
    const Texture* cloth = kit.AddTexture(model, "cloth", 8, 8, Checker(8, 2, {200, 40, 40}, {240, 230, 220}));
    const Texture* skin = kit.AddTexture(model, "skin", 4, 4, Checker(4, 2, {230, 180, 140}, {210, 160, 120}));
    kit.AddBox(model, {-16, 0, -8}, {16, 60, 8}, cloth, 0);
    kit.AddBox(model, {-20, 60, -11}, {20, 110, 11}, cloth, 1);
    kit.AddBox(model, {-10, 110, -10}, {10, 132, 10}, skin, 1);
    kit.AddBox(model, {20, 96, -6}, {72, 106, 6}, skin, 2);
    // The other arm is tied to the chest bone, so it turns with the chest but does not rise with
    // bone 2.
    kit.AddBox(model, {-72, 96, -6}, {-20, 106, 6}, skin, 1);

    Skeleton* skeleton = ModelFacade::Instance()->NewSkeleton();
    skeleton->AllocBones(3);
    const Point rest[3] = {{0, 60, 0}, {0, 90, 0}, {20, 101, 0}};
    for (int b = 0; b < 3; ++b) {
        Bone* bone = ModelFacade::Instance()->NewBone();
        bone->SetIndex(b);
        // The bones form a chain: bone 0 gets parent -1 as the root, bones 1 and 2 hang on the one
        // before, and bone 2 gets no child.
        bone->SetParent(b - 1);
        bone->SetPosition(rest[b][0], rest[b][1], rest[b][2]);
        bone->AllocChildren(1);
        if (b < 2)
            bone->AddChild(b + 1);
        skeleton->SetBone(b, bone);
    }
    skeleton->SetRootIndex(0);
    model->SetSkeleton(skeleton);

    // The lengths between joints at rest: 90 - 60 = 30 from hips to chest, and an offset of (20,
    // 11) from chest to arm, which is sqrt(521) or about 22.8 long. They have to change together
    // with the rest positions above.
    const float chestLength = 30;
    const float armLength = std::sqrt(20.0f * 20.0f + 11.0f * 11.0f);
    SetKey(figure.keys[0][0], 0, {0, 60, 0}, 0, {0, 1, 0});
    SetKey(figure.keys[0][1], 1, {0, chestLength, 0}, 0, {0, 1, 0});
    SetKey(figure.keys[0][2], 2, {armLength, 0, 0}, 0, {0, 0, 1});
    SetKey(figure.keys[1][0], 0, {0, 60, 0}, 0, {0, 1, 0});
    SetKey(figure.keys[1][1], 1, {0, chestLength, 0}, 35, {0, 1, 0});
    SetKey(figure.keys[1][2], 2, {armLength, 0, 0}, 70, {0, 0, 1});
    figure.animation.AllocKeyframes(2);
    for (int k = 0; k < 2; ++k) {
        figure.keyframes[k].AllocKeys(3);
        for (int b = 0; b < 3; ++b)
            figure.keyframes[k].SetKey(b, &figure.keys[k][b]);
        figure.animation.SetKeyframe(k, &figure.keyframes[k]);
    }
    model->AllocAnimations(1);
    model->AddAnimation(&figure.animation);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_shot OUT.png [frames] [width height] [grid]\n");
        return 2;
    }
    const std::string out = argv[1];
    const int frames = argc > 2 ? std::atoi(argv[2]) : 1;
    // Width and height count only as a pair: a width alone leaves 640 x 480. The grid comes after
    // them, so it cannot be given without them.
    const int width = argc > 4 ? std::atoi(argv[3]) : 640;
    const int height = argc > 4 ? std::atoi(argv[4]) : 480;
    const int grid = argc > 5 ? std::atoi(argv[5]) : 40;

    static WindowHandle window = OpenShotWindow("scene shot", width, height);
    if (!window)
        return 1;
    int status = 0;
    {
        Figure figure;  // outlives the kit, which releases its model
        SceneKit kit;
        GLCamera camera;
        TexturedRenderer renderer(window, width, height, &camera);
        if (!renderer.HasContext()) {
            std::fprintf(stderr, "no GL context\n");
            return 1;
        }
        CameraBody viewer(&camera);
        for (int i = 0; i < 8; ++i)
            viewer.LookAt(-230, 230, 330, 0, 50, 0);

        BuildFigure(kit, figure);
        SceneObject* ground = kit.Place(Ground(kit, grid, 600));
        SceneObject* fighter = kit.Place(figure.model, {0, 66, 0}, 1);
        // 132 is the top of the figure's highest box and 66 is half of it, so these numbers have
        // to follow the boxes in BuildFigure.
        fighter->GetBody().SetSizeAndPosition(std::array<float, 3>{-20, 66, 0}.data(), 60, 132);
        Model* crateModel = kit.NewModel();
        kit.AddBox(crateModel, {90, 0, -60}, {140, 50, -10},
                   kit.AddTexture(crateModel, "crate", 8, 8, Checker(8, 4, {150, 100, 50}, {120, 80, 40})));
        // The crate model has a single texture at this point, so the first entry of its map is the
        // one added for the box above.
        kit.AddBox(crateModel, {-160, 0, 40}, {-120, 80, 80}, crateModel->TexturesBegin()->second);
        SceneObject* crates = kit.Place(crateModel, {0, 25, -35}, 1);
        // The arguments are animation, key frame, reach and hold time in milliseconds: both steps
        // use animation 0, with key frame 0 for the rest pose and 1 for the raised arm.
        ActionStep rest(0, 0, 1000, 0);
        ActionStep raised(0, 1, 1000, 0);
        fighter->GetBody().SetPreviousStep(&rest);
        fighter->GetBody().SetCurrentStep(&raised);
        fighter->GetBody().GetReachTimer()->Start(1000);

        ObjectMap objects{{0, ground}, {2, fighter}, {5, crates}};
        renderer.LoadSceneTextures(objects);
        SkeletalAnimator animator;
        std::int32_t w = 0, h = 0;
        std::vector<std::uint8_t> shot;
        // The clocks start after the textures are loaded, so loading stays out of the figures.
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        char fps[32] = "FPS: -";
        for (int frame = 0; frame < frames; ++frame) {
            const bool last = frame == frames - 1;
            // The pixels are read back at the final swap alone, so earlier frames do not pay for
            // the copy.
            if (last) {
                CaptureOnSwap(shot, width, height);
            }
            // Swing between the two poses; the last frame shows the raised arm.
            const float phase = last ? 1.0f : 0.5f + 0.5f * std::sin(frame * 0.05f);
            fighter->GetBody().GetReachTimer()->Start(1000);
            // The elapsed time is set by hand, so the pose follows the frame number and not the
            // machine's speed: in a longer run frame 0 has phase 0.5 and stands at 500 of the 1000
            // ms.
            fighter->GetBody().GetReachTimer()->SetElapsed(phase * 1000);
            animator.Animate(fighter);
            OverlayList overlay;  // built afresh each frame, as the runners do
            const char* title = "ROUND 1";
            platform::MeasureText(overlay.GetDefaultFont(), title, &w, &h);
            overlay.AddText(title, width / 2 - w / 2, height - h - 20, MakeColour(255, 255, 255), nullptr);
            overlay.AddText(fps, 10, 10, MakeColour(255, 255, 0), nullptr);
            overlay.AddText("第一关", width - 130, 10, MakeColour(40, 40, 160), nullptr);
            renderer.RenderFrame(&viewer, &objects, &overlay);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // This is the average since the start, and the next frame draws it; the first frame
            // still shows the dash.
            std::snprintf(fps, sizeof fps, "FPS: %d", static_cast<int>((frame + 1) / seconds));
        }
        platform::SetSwapObserver({});
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // With the default grid the ground alone gives 40 * 40 * 2 = 3200.
        std::size_t triangles = 0;
        for (const auto& [key, object] : objects)
            triangles += static_cast<std::size_t>(object->GetFaceCount());
        // Processor time over all threads: a figure that depends less on the machine's load.
        const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        std::printf("%d frames of %dx%d, %zu triangles: %.1f frames a second, %.1f ms of processor time a frame\n",
                    frames, width, height, triangles, frames / seconds, cpuMs / frames);
        if (!WritePng(out, width, height, shot)) {
            std::fprintf(stderr, "could not write %s\n", out.c_str());
            status = 1;
        }
    }
    // The window stays to the process's end, as the game's does: closing it unloads the GL
    // driver, whose leftovers leak checking could not attribute.
    return status;
}
