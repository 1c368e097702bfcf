// Linking the mesh: vertices, faces, polygons and polygon switches.
#include "model/Face.h"
#include "model/Model.h"
#include "model/ModelFileError.h"
#include "model/ModelLoader.h"
#include "model/Polygon.h"
#include "model/PolygonSwitch.h"
#include "model/PolygonVariant.h"
#include "model/Vertex.h"

namespace {

// Null stands for an id that is not in the table, and the caller decides what that means: faces
// and polygons carry on, a listed polygon variant throws.
template <class T>
T* Find(const ElementTable<T>& table, std::int32_t id)
{
    auto entry = table.find(id);
    return entry != table.end() ? entry->second : nullptr;
}

// The polygon named by an id table's entry under `id`; null when either is missing.
Polygon* PolygonNamed(const IdTable& ids, std::int32_t id, const ElementTable<Polygon>& polygons)
{
    auto entry = ids.find(id);
    return entry != ids.end() ? Find(polygons, entry->second) : nullptr;
}

}  // namespace

// LinkSkeleton has to run before LinkAnimations, because it fills the boneIndexOf map through
// which bone keys find their slots. An exception from one step skips the later ones and leaves the
// model partly linked.
void ModelLoader::LinkModel()
{
    LinkVertices();
    LinkFaces();
    LinkPolygons();
    LinkPolygonSwitches();
    LinkSkeleton();
    LinkAnimations();
    LinkTextures();
}

void ModelLoader::LinkVertices()
{
    for (auto& [id, vertex] : tables.vertices)
        model->AddVertex(vertex);
}

void ModelLoader::LinkFaces()
{
    for (auto& [id, face] : tables.faces) {
        // Faces and polygons look up their vertices in this same table, each under its own id.
        auto listed = tables.vertexLists.find(id);
        if (listed != tables.vertexLists.end()) {
            const CountedList corners(listed->second);
            // Fewer than three is accepted here, but a corner left null makes CopyOf throw once
            // the mesh is instanced for a scene object.
            if (corners.Count() > 3)
                throw ModelFileError("a face's vertex list holds more than three vertices");
            // An id that names no vertex leaves its corner empty, like a missing list.
            for (std::int32_t i = 0; i < corners.Count(); ++i)
                face->SetVertex(i, Find(tables.vertices, corners.At(i)));
        }
        face->SetTexture(ResolveTexture(static_cast<std::uint32_t>(face->GetTexture())));
        model->AddFace(face);
    }
}

void ModelLoader::LinkPolygons()
{
    for (auto& [id, polygon] : tables.polygons) {
        polygon->ClearVertices();
        auto listed = tables.vertexLists.find(id);
        if (listed != tables.vertexLists.end()) {
            const CountedList outline(listed->second);
            // Unknown ids are skipped and later vertices move up: for ids 5, 9, 7 with no vertex
            // 9, the outline is 5, 7. Faces differ in that each corner keeps its position.
            for (std::int32_t i = 0; i < outline.Count(); ++i)
                if (Vertex* vertex = Find(tables.vertices, outline.At(i)))
                    polygon->AddVertex(vertex);
        }
        const auto textureId = static_cast<std::uint32_t>(polygon->GetTexture());
        // The id is tested as signed, so 0 and values with the top bit set (0xFFFFFFFF reads as
        // -1) count as no texture. Such a polygon keeps its texture value and takes no coordinates
        // from the table.
        if (static_cast<std::int32_t>(textureId) > 0) {
            polygon->FreeTexCoords();
            auto coordinates = tables.texCoords.find(id);
            if (coordinates != tables.texCoords.end()) {
                const TexCoordList pairs(coordinates->second);
                for (std::int32_t i = 0; i < pairs.PairCount(); ++i)
                    polygon->AddTexCoord(pairs.U(i), pairs.V(i));
            }
            polygon->SetTexture(ResolveTexture(textureId));
        }
        model->AddPolygon(polygon);
    }
}

void ModelLoader::LinkPolygonSwitches()
{
    for (auto& [id, polygonSwitch] : tables.switches) {
        polygonSwitch->SetBasePolygon(PolygonNamed(tables.switchBases, id, tables.polygons));
        auto listed = tables.switchVariants.find(id);
        if (listed != tables.switchVariants.end()) {
            const CountedList variantIds(listed->second);
            polygonSwitch->AllocVariants(variantIds.Count());
            for (std::int32_t i = 0; i < variantIds.Count(); ++i) {
                const std::int32_t variantId = variantIds.At(i);
                PolygonVariant* variant = Find(tables.variants, variantId);
                // Unlike an absent polygon, which only leaves a null pointer, an absent variant is
                // an error. The slot array is sized by the list, so a skipped entry would leave a
                // hole in it.
                if (!variant)
                    throw ModelFileError("a listed polygon variant is missing");
                ListOnce(variant, "a polygon variant is listed more than once");
                const std::int32_t slot = variant->GetSlot();
                if (slot < 0 || slot >= variantIds.Count())
                    throw ModelFileError("a polygon variant's slot lies outside its switch");
                // Slots come from the variants, not from list order. With the range check and
                // ListOnce this fills the array completely: two variants with slots 1 and 0 land
                // in entries 1 and 0.
                if (polygonSwitch->GetEntry(slot))
                    throw ModelFileError("two polygon variants of a switch share a slot");
                variant->SetPolygon(PolygonNamed(tables.variantPolygons, variantId, tables.polygons));
                polygonSwitch->SetVariant(slot, variant);
                kept.insert(variant);
            }
        }
        model->AddPolygonSwitch(polygonSwitch);
    }
}
