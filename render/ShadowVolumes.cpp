#include "render/ShadowVolumes.h"

#include "app/vecmath/VectorMath.h"
#include "model/Edge.h"
#include "model/Face.h"
#include "model/Vertex.h"
#include "scene/SceneObject.h"

namespace {

bool IsLit(const Face* face)
{
    return face && face->GetShadowMark() == 1;
}

void Extrude(Vertex& v, std::size_t& count)
{
    if (v.GetExtrudedValid() != 0)
        return;
    float e[3] = {v.GetCoord(0) - ShadowVolumes::Light[0], v.GetCoord(1) - ShadowVolumes::Light[1],
                  v.GetCoord(2) - ShadowVolumes::Light[2]};
    NormalizeVector3(e);
    v.SetExtruded(e[0] * ShadowVolumes::ExtrusionLength, e[1] * ShadowVolumes::ExtrusionLength,
                  e[2] * ShadowVolumes::ExtrusionLength);
    v.SetExtrudedValid(1);
    ++count;
}

void PushPosition(std::vector<float>& out, const Vertex& v)
{
    out.push_back(v.GetCoord(0));
    out.push_back(v.GetCoord(1));
    out.push_back(v.GetCoord(2));
}

void PushExtruded(std::vector<float>& out, const Vertex& v)
{
    out.push_back(static_cast<float>(v.GetExtruded(0)));
    out.push_back(static_cast<float>(v.GetExtruded(1)));
    out.push_back(static_cast<float>(v.GetExtruded(2)));
}

}  // namespace

void ShadowVolumes::Build(const ObjectMap& visible)
{
    litFaces.clear();
    silhouette.clear();
    extrudedCount = 0;
    MarkLitFaces(visible);
    FindSilhouettes(visible);
    FillArrays();
}

void ShadowVolumes::MarkLitFaces(const ObjectMap& visible)
{
    for (const auto& [key, object] : visible) {
        if (!object || object->GetCastsShadow() != 1)
            continue;
        // One direction for the whole object: from the light to the object's position.
        const float d[3] = {object->GetPosition(0) - Light[0], object->GetPosition(1) - Light[1],
                            object->GetPosition(2) - Light[2]};
        for (std::int32_t i = 0; i < object->GetFaceCount(); ++i) {
            Face* face = object->GetFace(i);
            if (!face || !face->GetVertex(0) || !face->GetVertex(1) || !face->GetVertex(2))
                continue;
            face->ComputeNormal();
            const float normal[3] = {face->GetNormal(0), face->GetNormal(1), face->GetNormal(2)};
            if (DotProduct(normal, d) <= 0.0f) {
                face->SetShadowMark(1);
                litFaces.push_back(face);
            } else {
                face->SetShadowMark(0);
            }
        }
    }
}

void ShadowVolumes::FindSilhouettes(const ObjectMap& visible)
{
    for (const auto& [key, object] : visible) {
        if (!object || object->GetCastsShadow() != 1)
            continue;
        for (std::int32_t i = 0; i < object->GetVertexCount(); ++i) {
            if (Vertex* v = object->GetVertex(i))
                v->SetExtrudedValid(0);
        }
        for (std::int32_t i = 0; i < object->GetEdgeCount(); ++i) {
            Edge* edge = object->GetEdge(i);
            if (!edge || !edge->GetVertex(0) || !edge->GetVertex(1))
                continue;
            const Face* a = edge->GetFirstFace();
            const Face* b = edge->GetSecondFace();
            std::uint8_t mark = 0;
            if (IsLit(a) && !IsLit(b))
                mark = 1;  // b unlit or missing
            else if (IsLit(b) && !IsLit(a))
                mark = 0;  // a unlit or missing
            else
                continue;
            edge->SetSilhouetteMark(mark);
            silhouette.push_back(edge);
            Extrude(*edge->GetVertex(0), extrudedCount);
            Extrude(*edge->GetVertex(1), extrudedCount);
        }
    }
}

void ShadowVolumes::FillArrays()
{
    frontCap.clear();
    sides.clear();
    backCap.clear();
    for (const Face* face : litFaces) {
        for (int c = 0; c < 3; ++c) {
            const Vertex* v = face->GetVertex(c);
            frontCap.push_back(v->GetCoord(0));
            frontCap.push_back(v->GetCoord(1));
            frontCap.push_back(v->GetCoord(2));
        }
    }
    for (const Edge* edge : silhouette) {
        const Vertex& v0 = *edge->GetVertex(0);
        const Vertex& v1 = *edge->GetVertex(1);
        if (edge->GetSilhouetteMark() == 1) {
            PushPosition(sides, v1);
            PushPosition(sides, v0);
            PushExtruded(sides, v0);
            PushExtruded(sides, v1);
        } else {
            PushPosition(sides, v0);
            PushPosition(sides, v1);
            PushExtruded(sides, v1);
            PushExtruded(sides, v0);
        }
    }
    if (silhouette.empty())
        return;
    const Vertex& apex = *silhouette.front()->GetVertex(0);
    for (std::size_t i = 1; i < silhouette.size(); ++i) {
        const Edge* edge = silhouette[i];
        PushExtruded(backCap, apex);
        if (edge->GetSilhouetteMark() == 1) {
            PushExtruded(backCap, *edge->GetVertex(1));
            PushExtruded(backCap, *edge->GetVertex(0));
        } else {
            PushExtruded(backCap, *edge->GetVertex(0));
            PushExtruded(backCap, *edge->GetVertex(1));
        }
    }
}
