/*
 * Builds miniature model files for the mission tests and tears down what a run has made. A
 * MissionFiles object makes its own temporary folder the working directory, so files have to be
 * written and loaded while it lives. WriteAll takes data from the small builder functions and
 * passes it through WriteModel, giving the files different animation lists, switch sizes and
 * corner positions, so that a test can tell by content which file was loaded. ReleaseRun is the
 * counterpart at the end of a run: it empties the maps it is given, objects first and the models
 * they were built from last.
 */
#include "tests/game/MissionFixtures.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <unistd.h>

#include "app/facade/EngineFacade.h"
#include "game/MissionTables.h"
#include "render/ModelToolkit.h"
#include "scene/ActorControllerBase.h"
#include "scene/BrainBase.h"
#include "scene/SceneObject.h"
#include <set>
#include "model/LocalPath.h"
#include "model/ModelWriter.h"
#include "platform/Window.h"
#include "tests/support/TestWindow.h"

MissionFiles::MissionFiles()
{
    static std::atomic<int> counter{0};
    // The process id keeps test processes running side by side apart, and the counter separates
    // several instances within one process, so two fixtures never share a folder.
    folder = std::filesystem::temp_directory_path() /
             ("brawler-mission-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(folder);
    previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
}

MissionFiles::~MissionFiles()
{
    std::error_code ignored;
    // The old working directory comes back first, because some platforms refuse to delete a folder
    // that is still current. The error_code overloads keep the destructor from throwing.
    std::filesystem::current_path(previous, ignored);
    std::filesystem::remove_all(folder, ignored);
}

void MissionFiles::WriteModel(const char* gameName, const ModelData& data)
{
    const std::filesystem::path path = folder / LocalPath(gameName);
    std::filesystem::create_directories(path.parent_path());
    if (!ModelWriter().Write(data, path.string().c_str()))
        throw std::runtime_error("cannot write " + path.string());
}

namespace {

ModelData Piece(float x, bool ladder)
{
    ModelData data;
    auto quad = [&data](std::vector<std::array<float, 3>> corners, std::int32_t response) {
        std::vector<std::int32_t> indices;
        for (const auto& c : corners)
            indices.push_back(data.AddVertex(c[0], c[1], c[2]));
        data.AddPolygon(indices);
        data.polygons.back().responseMode = response;
    };
    if (ladder) {
        // The first corner lies at x - 20, which PieceName in the loading test adds back: a ladder
        // at index 3 has x = 30 and starts at 10.
        quad({{x - 20, 0, 40}, {x + 20, 0, 40}, {x + 20, 0, 0}, {x - 20, 0, 0}}, 4);
        quad({{x - 20, 0, 0}, {x + 20, 0, 0}, {x + 30, 200, 0}, {x - 10, 200, 0}}, 2);
        quad({{x - 10, 200, 0}, {x + 30, 200, 0}, {x + 30, 200, -40}, {x - 10, 200, -40}}, 3);
    } else {
        // The strip is 5 units wide, less than the 10 units between neighbouring pieces, and its
        // first corner is exactly x.
        quad({{x, 0, 0}, {x, 0, 100}, {x + 5, 0, 100}, {x + 5, 0, 0}}, 0);
    }
    return data;
}

std::vector<std::uint8_t> Pixels(std::uint8_t colour)
{
    // Sixteen bytes make the four RGBA pixels of a 2 by 2 texture: a grey, a red, a green and a
    // blue one of the same strength, all opaque.
    return {colour, colour, colour, 255, colour, 0, 0, 255, 0, colour, 0, 255, 0, 0, colour, 255};
}

}  // namespace

void MissionFiles::WriteAll()
{
    // The last argument also goes into the texture's name, such as skin10 or paint40, so it must
    // differ from file to file for the texture counts in the section tests to come out.
    WriteModel("resource\\model\\Corvane.mdl", FighterData(PlayerAnimations(), 10));
    WriteModel("resource\\model\\Tessick.mdl", FighterData(EnemyAnimations(), 20));
    WriteModel("resource\\model\\Ulgrim.mdl", FighterData(MonsterAnimations(), 30));
    WriteModel("resource\\model\\Map1.mdl", VariantData(0, 40));
    WriteModel("resource\\model\\Opening.mdl", VariantData(11, 50));
    WriteModel("resource\\model\\Scene1.mdl", VariantData(9, 60));
    WriteModel("resource\\model\\Door1.mdl", VariantData(4, 70));
    WriteModel("resource\\model\\Door2.mdl", VariantData(4, 80));
    const auto& pieces = StagePieces();
    for (std::size_t i = 0; i < pieces.size(); ++i)
        WriteModel(pieces[i].file, Piece(10.0f * static_cast<float>(i), pieces[i].ladder));
}

ModelData FighterData(const std::vector<std::string>& animations, std::uint8_t colour)
{
    ModelData data;
    const std::int32_t root = data.AddBone("root", -1, 0, 50, 0);
    const std::int32_t a = data.AddVertex(0, 0, 0);
    const std::int32_t b = data.AddVertex(10, 0, 0);
    const std::int32_t c = data.AddVertex(0, 10, 0);
    for (std::int32_t v : {a, b, c})
        data.BindVertex(v, root, 1.0f);
    const std::int32_t texture = data.AddTexture("skin" + std::to_string(colour), 2, 2, Pixels(colour));
    data.AddFace(a, b, c, texture);
    for (const std::string& name : animations) {
        std::vector<KeyframeData> keyframes(5);
        for (std::size_t k = 0; k < keyframes.size(); ++k) {
            // One key for the one bone; key frame k shifts it k units in y, so the five frames can
            // be told apart.
            keyframes[k].keys.resize(1);
            keyframes[k].keys[0].translation[1] = static_cast<float>(k);
        }
        data.AddAnimation(name, keyframes);
    }
    return data;
}

ModelData VariantData(int variants, std::uint8_t colour)
{
    ModelData data;
    const std::int32_t texture = data.AddTexture("paint" + std::to_string(colour), 2, 2, Pixels(colour));
    const std::int32_t a = data.AddVertex(0, 0, 0);
    const std::int32_t b = data.AddVertex(10, 0, 0);
    const std::int32_t c = data.AddVertex(0, 10, 0);
    data.AddFace(a, b, c, texture);
    const TexCoord uv{0.0f, 0.0f};
    // The base polygon is added even with no variants; the variants reuse its corners and texture,
    // and the switch then ties their indices to it.
    const std::int32_t base = data.AddPolygon({a, b, c}, texture, {uv, uv, uv});
    if (variants > 0) {
        std::vector<std::int32_t> shapes;
        for (int v = 0; v < variants; ++v)
            shapes.push_back(data.AddPolygon({a, b, c}, texture, {uv, uv, uv}));
        data.AddSwitch(base, shapes);
    }
    return data;
}

std::vector<std::string> PlayerAnimations()
{
    // Not in the order the states name them, so that every index is looked up.
    return {"beaten", "walk", "kick", "climb", "jump", "left hand beat", "right hand beat", "unique skill"};
}

std::vector<std::string> EnemyAnimations()
{
    // Has no "unique skill" on purpose of the lookup test, which expects -1 for it here and index
    // 7 in the player's list.
    return {"walk", "beaten", "jump", "right hand beat", "left hand beat", "kick", "climb"};
}

std::vector<std::string> MonsterAnimations()
{
    return {"scare", "roar", "walk"};
}

WindowHandle TestWindow()
{
    // The window is opened by the first call and shared by later ones; the handle can be null,
    // which the section fixture checks before it goes on.
    static WindowHandle window = OpenTestWindow("mission tests", TestWindowWidth, TestWindowHeight);
    return window;
}

void ReleaseRun(ObjectMap& objects, ControllerMap& controllers, Mission::ModelMap& models, ModelToolkit& toolkit)
{
    for (auto& [key, object] : objects) {
        // A door's model is not in the models map, so it is released here, while the object can
        // still be asked for it. Models of other objects wait for the last loop.
        if (object->GetKind() == Kind::Door)
            toolkit.ReleaseModel(object->GetModel());
        toolkit.DestroySceneObject(object);
    }
    objects.clear();
    // Several keys can hold the same controller, as the enemies do, so the set makes sure that
    // each one is destroyed once.
    std::set<ActorControllerBase*> distinct;
    for (auto& [key, controller] : controllers)
        distinct.insert(controller);
    for (ActorControllerBase* controller : distinct) {
        // The brain has to be fetched before its controller is destroyed; a controller without one
        // gives null.
        BrainBase* brain = controller->GetCommandSource();
        EngineFacade::Instance()->Destroy(controller);
        if (brain)
            EngineFacade::Instance()->Destroy(brain);
    }
    controllers.clear();
    for (auto& [key, model] : models)
        toolkit.ReleaseModel(model);
    models.clear();
}
