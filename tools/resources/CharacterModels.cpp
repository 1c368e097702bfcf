// The fighters', doors' and cutscene objects' model files.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/Animation.h"
#include "model/Model.h"
#include "model/Skeleton.h"
#include "tools/resources/CharacterModelScope.h"
#include "tools/resources/FighterModels.h"
#include "tools/resources/ResourceParts.h"

namespace {

struct AnimationCount {
    const char* name;
    int keyframes;
};

struct CharacterFile {
    const char* name;
    std::function<ModelData()> build;
    std::vector<AnimationCount> animations;
};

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
    static const std::vector<CharacterFile> files = {
        {"Corvane.mdl", BuildCorvane, PlayerAnimations()},
        {"Tessick.mdl", BuildTessick, FighterAnimations},
        {"Ulgrim.mdl", BuildUlgrim, {{"walk", 3}, {"roar", 4}, {"scare", 2}}},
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

}  // namespace

void WriteCharacterModels(const std::filesystem::path& root)
{
    std::filesystem::create_directories(ModelFolder(root));
    CharacterModelScope scope;
    for (const CharacterFile& file : CharacterFiles())
        scope.Write(file.build(), ModelFolder(root) / file.name);
}

void ValidateCharacterModels(const std::filesystem::path& root)
{
    CharacterModelScope loader;
    for (const CharacterFile& file : CharacterFiles()) {
        const std::string name = file.name;
        const Model& model = loader.Load(ModelFolder(root) / file.name);
        const Skeleton* skeleton = model.GetSkeleton();
        Require(skeleton && skeleton->GetBone(skeleton->GetRootIndex()), name + " has no root bone");
        for (const AnimationCount& wanted : file.animations) {
            const std::int32_t index = model.FindAnimation(wanted.name);
            Require(index >= 0, name + " lacks the animation \"" + wanted.name + "\"");
            Require(model.GetAnimation(index)->GetKeyframeCount() == wanted.keyframes,
                    name + ": \"" + wanted.name + "\" has the wrong number of key frames");
        }
    }
}
