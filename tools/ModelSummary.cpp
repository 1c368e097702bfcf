/*
 * Writes a loaded model's part counts, animations and textures as plain text to a stream the
 * caller supplies. A single pass reads the model through its const accessors and keeps nothing
 * afterwards, while a small helper renders the names so that a null one is not handed to
 * std::string.
 */
#include "tools/ModelSummary.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/Animation.h"
#include "model/Bone.h"
#include "model/Model.h"
#include "model/Skeleton.h"
#include "model/Texture.h"

namespace {

// An existing name comes back in quotes and the fallback bare, so a texture really called
// (unnamed) still reads differently from one without a name.
std::string NameOr(const char* name, const char* fallback)
{
    return name ? std::string("\"") + name + "\"" : fallback;
}

}  // namespace

void PrintModelSummary(const Model& model, std::ostream& out)
{
    const Skeleton* skeleton = model.GetSkeleton();
    const int bones = skeleton ? skeleton->GetBoneCount() : 0;
    out << "vertices: " << model.GetVertexCount() << '\n'
        << "faces: " << model.GetFaceCount() << '\n'
        << "polygons: " << model.GetPolygonCount() << '\n'
        << "switches: " << model.GetSwitchCount() << '\n'
        << "bones: " << bones;
    // This test also guards the pointer: bones is 0 when the model has no skeleton.
    if (bones > 0)
        out << " (root " << NameOr(skeleton->GetBone(skeleton->GetRootIndex())->GetName(), "unnamed") << ')';
    out << '\n' << "animations: " << model.GetAnimationCount() << '\n';
    for (int i = 0; i < model.GetAnimationCount(); ++i) {
        const Animation* animation = model.GetAnimation(i);
        out << "  " << NameOr(animation->GetName(), "(unnamed)") << ": " << animation->GetKeyframeCount()
            << (animation->GetKeyframeCount() == 1 ? " key frame" : " key frames") << '\n';
    }
    // The texture map is ordered by handle, which differs from run to run; list by name.
    std::vector<const Texture*> textures;
    for (auto it = model.TexturesBegin(); it != model.TexturesEnd(); ++it)
        textures.push_back(it->second);
    // Nameless textures compare as empty strings and so come first, ahead of names that start with
    // a quote.
    std::stable_sort(textures.begin(), textures.end(), [](const Texture* a, const Texture* b) {
        return NameOr(a->GetName(), "") < NameOr(b->GetName(), "");
    });
    out << "textures: " << textures.size() << '\n';
    for (const Texture* texture : textures)
        out << "  " << NameOr(texture->GetName(), "(unnamed)") << ": " << texture->GetWidth() << " x "
            << texture->GetHeight() << (texture->GetPixels() ? "" : " (no pixels)") << '\n';
}
