// The fighters', doors' and cutscene objects' model files.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/Animation.h"
#include "model/Model.h"
#include "model/Polygon.h"
#include "model/PolygonSwitch.h"
#include "model/PolygonVariant.h"
#include "model/Skeleton.h"
#include "tools/resources/CharacterModelScope.h"
#include "tools/resources/CutsceneModels.h"
#include "tools/resources/DoorModels.h"
#include "tools/resources/FighterModels.h"
#include "tools/resources/ResourceParts.h"

namespace {

struct AnimationCount {
    const char* name;
    int keyframes;
};

// One row drives both writing and checking: build makes the data that is saved under name, and the
// other fields say what the loaded file must contain.
struct CharacterFile {
    const char* name;
    std::function<ModelData()> build;
    std::vector<AnimationCount> animations;
    // The variants of every polygon switch that has any; 0 for a model without switches.
    int variants = 0;
};

// Names and key frame counts must agree with what the builders produce; a change on one side only
// makes validation throw.
const std::vector<AnimationCount> FighterAnimations = {
    {"walk", 3}, {"climb", 2}, {"right hand beat", 3}, {"left hand beat", 3},
    {"kick", 3}, {"jump", 3},  {"beaten", 5}};

std::vector<AnimationCount> PlayerAnimations()
{
    std::vector<AnimationCount> animations = FighterAnimations;
    animations.push_back({"unique skill", 2});
    return animations;
}

const std::vector<CharacterFile>& CharacterFiles()
{
    // Built on the first call, which is when the animation lists are copied into the rows.
    static const std::vector<CharacterFile> files = {
        {"Corvane.mdl", BuildCorvane, PlayerAnimations()},
        {"Tessick.mdl", BuildTessick, FighterAnimations},
        {"Ulgrim.mdl", BuildUlgrim, {{"walk", 3}, {"roar", 4}, {"scare", 2}}},
        {"Door1.mdl", BuildDoor1, {}, 4},
        {"Door2.mdl", BuildDoor2, {}, 4},
        {"Opening.mdl", BuildOpening, {}, 11},
        {"Scene1.mdl", BuildSceneOne, {}, 9},
    };
    return files;
}

std::filesystem::path ModelFolder(const std::filesystem::path& root)
{
    return root / "resource" / "model";
}

void Require(bool condition, const std::string& what)
{
    if (!condition)
        throw std::runtime_error(what);
}

// Looks the polygon's texture up among the model's own by its key, then asks for one texture
// coordinate per vertex. A texture the model doesn't hold gives false.
bool Textured(const Model& model, const Polygon* polygon)
{
    for (auto it = model.TexturesBegin(); it != model.TexturesEnd(); ++it)
        if (it->first == polygon->GetTexture())
            return polygon->GetTexCoordCount() == polygon->GetVertexCount();
    return false;
}

// Checks the base polygon of every switch, then the variants of those that have entries. For
// Door1.mdl, with 4 expected, the fixed parts have none and are passed over, while each leaf's
// switch must hold slots 0 to 3.
void ValidateSwitches(const Model& model, const std::string& name, int variants)
{
    bool switched = false;
    for (auto it = model.SwitchesBegin(); it != model.SwitchesEnd(); ++it) {
        const PolygonSwitch* polygonSwitch = *it;
        Require(Textured(model, polygonSwitch->GetBasePolygon()), name + " draws an untextured polygon");
        if (polygonSwitch->GetEntryCount() == 0)
            continue;
        switched = true;
        // Tested before the loop, so that the slots asked for below match the entries present.
        Require(polygonSwitch->GetEntryCount() == variants, name + " has a switch with the wrong number of variants");
        for (int slot = 0; slot < variants; ++slot) {
            const PolygonVariant* variant = polygonSwitch->GetEntry(slot);
            // The null test comes first because the other two read through the pointer.
            Require(variant && variant->GetSlot() == slot && Textured(model, variant->GetPolygon()),
                    name + " has a missing or untextured switch variant");
        }
    }
    // Without this, a door whose switches were all empty would pass, since the loop skips them.
    Require(switched == (variants > 0), name + (variants > 0 ? " has no switch with variants" : " has switches"));
}

}  // namespace

void WriteCharacterModels(const std::filesystem::path& root)
{
    std::filesystem::create_directories(ModelFolder(root));
    CharacterModelScope scope;
    for (const CharacterFile& file : CharacterFiles())
        scope.Write(file.build(), ModelFolder(root) / file.name);
}

// One scope holds the loaded models until the end, and the first failed check throws, leaving
// later files unchecked.
void ValidateCharacterModels(const std::filesystem::path& root)
{
    CharacterModelScope loader;
    for (const CharacterFile& file : CharacterFiles()) {
        const std::string name = file.name;
        const Model& model = loader.Load(ModelFolder(root) / file.name);
        ValidateSwitches(model, name, file.variants);
        // Doors and cutscene boards list no animations, so no skeleton is asked of them.
        if (file.animations.empty())
            continue;
        const Skeleton* skeleton = model.GetSkeleton();
        Require(skeleton && skeleton->GetBone(skeleton->GetRootIndex()), name + " has no root bone");
        for (const AnimationCount& wanted : file.animations) {
            const std::int32_t index = model.FindAnimation(wanted.name);
            // The index is tested here before the next check uses it.
            Require(index >= 0, name + " lacks the animation \"" + wanted.name + "\"");
            Require(model.GetAnimation(index)->GetKeyframeCount() == wanted.keyframes,
                    name + ": \"" + wanted.name + "\" has the wrong number of key frames");
        }
    }
}
