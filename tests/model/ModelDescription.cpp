/*
 * Turns a loaded model, or the plain data it should come from, into text that can be compared as
 * strings. Both overloads write the same sections in the same order: vertices, faces, polygons,
 * switches, bones, animations, textures. The model side replaces pointers and handles with list
 * positions and names, while the data side derives what a loaded model stores outright, such as
 * child lists and the root. Any change to the layout on one side has to be made on the other as
 * well, or equal models will stop comparing equal.
 */
#include "tests/model/ModelDescription.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <vector>

#include "app/facade/ModelFacade.h"
#include "model/Animation.h"
#include "model/Bone.h"
#include "model/BoneKey.h"
#include "model/Face.h"
#include "model/Keyframe.h"
#include "model/Model.h"
#include "model/ModelData.h"
#include "model/Polygon.h"
#include "model/PolygonSwitch.h"
#include "model/PolygonVariant.h"
#include "model/Skeleton.h"
#include "model/Texture.h"
#include "model/Vertex.h"

namespace {

// Maps each element's address to its place in the list, counted from 0, so that pointers, which
// differ from run to run, can be printed as stable numbers.
template <class T, class Iterator>
std::map<const T*, int> Positions(Iterator begin, Iterator end)
{
    std::map<const T*, int> positions;
    int i = 0;
    for (auto it = begin; it != end; ++it)
        positions[*it] = i++;
    return positions;
}

// Gives -1 for a null pointer or for an element outside the list, so a broken link shows up in the
// text instead of stopping the description.
template <class T>
int PositionOf(const std::map<const T*, int>& positions, const T* element)
{
    auto found = positions.find(element);
    return found != positions.end() ? found->second : -1;
}

// Searches the model's textures for the handle and prints the name, since handle values are not
// fixed. A handle that matches none is printed as a raw number; a face without a texture therefore
// reads "raw 0", the text the data side writes for it.
std::string TextureText(const Model& model, TextureRef reference)
{
    for (auto it = model.TexturesBegin(); it != model.TexturesEnd(); ++it)
        if (it->first == reference)
            return std::string("texture ") + (it->second->GetName() ? it->second->GetName() : "?");
    return "raw " + std::to_string(reference);
}

// Shared by both overloads, so the layout of a key can't drift apart between them.
void Key(std::ostream& out, const float* t, const float* r, const float* s)
{
    out << " t " << t[0] << ' ' << t[1] << ' ' << t[2] << " r " << r[0] << ' ' << r[1] << ' ' << r[2] << ' '
        << r[3] << " s " << s[0] << ' ' << s[1] << ' ' << s[2] << '\n';
}

}  // namespace

std::string Describe(const Model& model)
{
    // The stream keeps its default precision of six significant digits, so 0.1f prints as 0.1 and
    // smaller differences don't appear in the text.
    std::ostringstream out;
    // Built before anything is printed, because faces, polygons and bones all refer to vertices by
    // pointer, and switches to polygons.
    const auto vertices = Positions<Vertex>(model.VerticesBegin(), model.VerticesEnd());
    const auto polygons = Positions<Polygon>(model.PolygonsBegin(), model.PolygonsEnd());
    for (auto it = model.VerticesBegin(); it != model.VerticesEnd(); ++it) {
        const Vertex& v = **it;
        out << "vertex " << v.GetCoord(0) << ' ' << v.GetCoord(1) << ' ' << v.GetCoord(2) << ' ' << v.GetCoord(3)
            << " n " << v.GetNormal(0) << ' ' << v.GetNormal(1) << ' ' << v.GetNormal(2) << " bones";
        for (int i = 0; i < 4; ++i)
            out << ' ' << v.GetBoneIndex(i) << ':' << v.GetWeight(i);
        out << '\n';
    }
    for (auto it = model.FacesBegin(); it != model.FacesEnd(); ++it) {
        const Face& f = **it;
        out << "face";
        for (int i = 0; i < 3; ++i)
            out << ' ' << PositionOf(vertices, const_cast<const Vertex*>(f.GetVertex(i)));
        out << " c " << f.GetColor(0) << ' ' << f.GetColor(1) << ' ' << f.GetColor(2) << ' ' << f.GetAlpha() << ' '
            << TextureText(model, f.GetTexture()) << " uv";
        for (int i = 0; i < 3; ++i) {
            TexCoord pair;
            f.GetTexCoord(i, pair);
            out << ' ' << pair.u << ',' << pair.v;
        }
        out << " n " << f.GetNormal(0) << ' ' << f.GetNormal(1) << ' ' << f.GetNormal(2) << '\n';
    }
    for (auto it = model.PolygonsBegin(); it != model.PolygonsEnd(); ++it) {
        const Polygon& p = **it;
        out << "polygon";
        for (auto v = p.VerticesBegin(); v != p.VerticesEnd(); ++v)
            out << ' ' << PositionOf(vertices, const_cast<const Vertex*>(*v));
        // Reference 0 means no texture here and is tested before the lookup, so a polygon reads
        // "untextured" where a face would read "raw 0".
        out << " c " << p.GetColor(0) << ' ' << p.GetColor(1) << ' ' << p.GetColor(2) << ' ' << p.GetAlpha() << ' '
            << (p.GetTexture() ? TextureText(model, p.GetTexture()) : "untextured") << " mode "
            << p.GetResponseMode() << " uv";
        for (auto pair = p.TexCoordsBegin(); pair != p.TexCoordsEnd(); ++pair)
            out << ' ' << pair->u << ',' << pair->v;
        out << '\n';
    }
    for (auto it = model.SwitchesBegin(); it != model.SwitchesEnd(); ++it) {
        out << "switch " << PositionOf(polygons, const_cast<const Polygon*>((*it)->GetBasePolygon()));
        for (int slot = 0; slot < (*it)->GetEntryCount(); ++slot) {
            const PolygonVariant* variant = (*it)->GetEntry(slot);
            // An empty slot prints -2, which keeps it apart from the -1 of a variant whose polygon
            // is not in the model's list.
            out << ' ' << (variant ? PositionOf(polygons, const_cast<const Polygon*>(variant->GetPolygon())) : -2);
        }
        out << '\n';
    }
    // The skeleton is used without a null check, so the model must have one, even if it holds no
    // bones.
    const Skeleton* skeleton = model.GetSkeleton();
    out << "root " << skeleton->GetRootIndex() << '\n';
    for (int b = 0; b < skeleton->GetBoneCount(); ++b) {
        const Bone& bone = *skeleton->GetBone(b);
        out << "bone " << bone.GetIndex() << ' ' << (bone.GetName() ? bone.GetName() : "?") << " parent "
            << bone.GetParent() << " at " << bone.GetPosition(0) << ' ' << bone.GetPosition(1) << ' '
            << bone.GetPosition(2) << " children";
        // Children appear in stored order. The data side lists them by rising index, so the texts
        // agree only if the model stores them that way.
        for (int c = 0; c < bone.GetChildCount(); ++c)
            out << ' ' << bone.GetChild(c);
        out << " vertices";
        for (int v = 0; v < bone.GetBoneVertexCount(); ++v)
            out << ' ' << PositionOf(vertices, const_cast<const Vertex*>(bone.GetBoneVertex(v)));
        out << '\n';
    }
    for (int a = 0; a < model.GetAnimationCount(); ++a) {
        const Animation& animation = *model.GetAnimation(a);
        out << "animation " << (animation.GetName() ? animation.GetName() : "?") << '\n';
        for (int k = 0; k < animation.GetKeyframeCount(); ++k) {
            const Keyframe& keyframe = *animation.GetKeyframe(k);
            out << " keyframe " << keyframe.GetIndex() << '\n';
            for (int b = 0; b < keyframe.GetKeyCount(); ++b) {
                const BoneKey* key = keyframe.GetKey(b);
                // The data side has no such line, so a model with a gap in its keys can't match
                // any description.
                if (!key) {
                    out << "  no key\n";
                    continue;
                }
                const float t[3] = {key->GetTranslation(0), key->GetTranslation(1), key->GetTranslation(2)};
                const float r[4] = {key->GetRotation(0), key->GetRotation(1), key->GetRotation(2), key->GetRotation(3)};
                const float s[3] = {key->GetScaleX(), key->GetScaleY(), key->GetScaleZ()};
                out << "  key " << key->GetBone();
                Key(out, t, r, s);
            }
        }
    }
    std::vector<std::string> textures;  // by name: handles have no fixed order
    for (auto it = model.TexturesBegin(); it != model.TexturesEnd(); ++it) {
        const Texture& t = *it->second;
        std::ostringstream line;
        // The texture's own id, the handle it is listed under and the handle computed from its
        // address must all agree. The data side always writes "handle", so a mismatch makes the
        // texts differ.
        line << "texture " << (t.GetName() ? t.GetName() : "?") << ' ' << t.GetWidth() << 'x' << t.GetHeight()
             << (t.GetId() == it->first && it->first == TextureHandle(&t) ? " handle" : " wrong handle") << " pixels";
        // Four bytes per pixel: a 2x1 texture prints 8 numbers. The cast comes first so that the
        // whole product is computed as size_t.
        const std::size_t n = static_cast<std::size_t>(t.GetWidth()) * t.GetHeight() * 4;
        for (std::size_t i = 0; t.GetPixels() && i < n; ++i)
            line << ' ' << int(t.GetPixels()[i]);
        textures.push_back(line.str());
    }
    // Sorting whole lines orders textures by name first, and by size and content where names are
    // equal.
    std::sort(textures.begin(), textures.end());
    for (const std::string& line : textures)
        out << line << '\n';
    return out.str();
}

std::string Describe(const ModelData& data)
{
    std::ostringstream out;
    // Takes an index into data.textures and doesn't check it; the callers test for a negative
    // value first.
    auto textureText = [&data](std::int32_t texture) {
        return "texture " + data.textures[static_cast<std::size_t>(texture)].name;
    };
    for (const VertexData& v : data.vertices) {
        out << "vertex " << v.position[0] << ' ' << v.position[1] << ' ' << v.position[2] << ' ' << v.position[3]
            << " n " << v.normal[0] << ' ' << v.normal[1] << ' ' << v.normal[2] << " bones";
        for (int i = 0; i < 4; ++i)
            out << ' ' << v.bones[i] << ':' << v.weights[i];
        out << '\n';
    }
    for (const FaceData& f : data.faces) {
        out << "face " << f.corners[0] << ' ' << f.corners[1] << ' ' << f.corners[2] << " c " << f.color.r << ' '
            << f.color.g << ' ' << f.color.b << ' ' << f.color.a << ' '
            << (f.texture >= 0 ? textureText(f.texture) : "raw 0") << " uv";
        for (const TexCoord& pair : f.texCoords)
            out << ' ' << pair.u << ',' << pair.v;
        out << " n " << f.normal[0] << ' ' << f.normal[1] << ' ' << f.normal[2] << '\n';
    }
    for (const PolygonData& p : data.polygons) {
        out << "polygon";
        for (std::int32_t corner : p.corners)
            out << ' ' << corner;
        out << " c " << p.color.r << ' ' << p.color.g << ' ' << p.color.b << ' ' << p.color.a << ' '
            << (p.texture >= 0 ? textureText(p.texture) : "untextured") << " mode " << p.responseMode << " uv";
        // Coordinates of an untextured polygon are left out, although the data may hold some. The
        // model side prints whatever is stored, so a loaded untextured polygon must have none to
        // match.
        if (p.texture >= 0)
            for (const TexCoord& pair : p.texCoords)
                out << ' ' << pair.u << ',' << pair.v;
        out << '\n';
    }
    for (const SwitchData& s : data.switches) {
        out << "switch " << s.basePolygon;
        for (std::int32_t variant : s.variants)
            out << ' ' << variant;
        out << '\n';
    }
    // The root is the bone with a negative parent. If several have one, the last wins; with no
    // bones at all the result stays 0.
    std::int32_t root = 0;
    for (std::size_t b = 0; b < data.bones.size(); ++b)
        if (data.bones[b].parent < 0)
            root = static_cast<std::int32_t>(b);
    out << "root " << root << '\n';
    for (std::size_t b = 0; b < data.bones.size(); ++b) {
        const BoneData& bone = data.bones[b];
        out << "bone " << b << ' ' << bone.name << " parent " << bone.parent << " at " << bone.position[0] << ' '
            << bone.position[1] << ' ' << bone.position[2] << " children";
        // The data stores only parents, so children are found by scanning all bones. With parents
        // -1, 0, 0, 1, bone 0 lists 1 and 2, and bone 1 lists 3.
        for (std::size_t c = 0; c < data.bones.size(); ++c)
            if (data.bones[c].parent == static_cast<std::int32_t>(b))
                out << ' ' << c;
        out << " vertices";
        for (std::size_t v = 0; v < data.vertices.size(); ++v)
            for (std::int32_t slot : data.vertices[v].bones)
                if (slot == static_cast<std::int32_t>(b)) {
                    out << ' ' << v;
                    // Leaves only the slot loop, so a vertex that names the same bone in two slots
                    // is listed once and the scan goes on with the next vertex.
                    break;
                }
        out << '\n';
    }
    for (const AnimationData& animation : data.animations) {
        out << "animation " << animation.name << '\n';
        // Keyframes and keys carry no numbers of their own here: their positions are the keyframe
        // index and the bone index the loaded model must report.
        for (std::size_t k = 0; k < animation.keyframes.size(); ++k) {
            out << " keyframe " << k << '\n';
            const auto& keys = animation.keyframes[k].keys;
            for (std::size_t b = 0; b < keys.size(); ++b) {
                out << "  key " << b;
                Key(out, keys[b].translation, keys[b].rotation, keys[b].scale);
            }
        }
    }
    std::vector<std::string> textures;
    for (const TextureData& t : data.textures) {
        std::ostringstream line;
        line << "texture " << t.name << ' ' << t.width << 'x' << t.height << " handle pixels";
        for (std::uint8_t byte : t.pixels)
            line << ' ' << int(byte);
        textures.push_back(line.str());
    }
    // The same sort as on the model side, so the order of textures in the data doesn't matter.
    std::sort(textures.begin(), textures.end());
    for (const std::string& line : textures)
        out << line << '\n';
    return out.str();
}
