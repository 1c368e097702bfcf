/*
 * Draws a frame over one texture table: polygon parts at once while the objects are walked, then
 * the collected faces in one batch per texture, then the shadows. LoadSceneTextures fills the
 * table and writes matching indices into the objects; HasTexture checks those indices against
 * textureCount before they are used. The drawing methods also add their corners to drawnBox, which
 * bounds the shadow pass, so new drawing code has to do the same or shadows on its output may be
 * cut off.
 */
#include "render/TexturedRenderer.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include "app/exceptions/KeshException.h"
#include "app/facade/EngineFacade.h"
#include "model/Face.h"
#include "model/Model.h"
#include "model/Polygon.h"
#include "model/PolygonSwitch.h"
#include "model/Texture.h"
#include "model/Vertex.h"
#include "render/TexturePlan.h"
#include "scene/SceneObject.h"

namespace {

// u v, then the position. Lighting is never enabled, so the vertex normals would change no
// pixel; the batch leaves them out.
constexpr int FloatsPerCorner = 5;

}  // namespace

TexturedRenderer::TexturedRenderer(WindowHandle window, int width, int height, Camera* camera)
    : OpenGLRenderer(window, width, height, camera)
{
}

TexturedRenderer::~TexturedRenderer()
{
    // Without the context here the names go with the context itself.
    if (!AcquireContext()) {
        // An empty list makes FreeTextureTable skip glDeleteTextures, which needs a current
        // context.
        textureNames.clear();
        textureCount = 0;
    }
    FreeTextureTable();
}

// The 0 for a bad index is also the name of OpenGL's default texture, so it never denotes an entry
// of this table.
std::uint32_t TexturedRenderer::GetTextureName(std::int32_t i) const
{
    return HasTexture(i) ? textureNames[static_cast<std::size_t>(i)] : 0;
}

// May run on an empty table. With the count at 0, HasTexture refuses any index that objects still
// carry from the old table.
void TexturedRenderer::FreeTextureTable()
{
    if (!textureNames.empty())
        glDeleteTextures(static_cast<GLsizei>(textureNames.size()), textureNames.data());
    textureNames.clear();
    faceBuckets.clear();
    textureCount = 0;
}

void TexturedRenderer::LoadSceneTextures(const ObjectMap& objects)
{
    FreeTextureTable();
    const std::vector<const Texture*> collected = CollectSceneTextures(objects);
    if (collected.empty()) {
        AssignTextureIndices(objects, collected);
        return;
    }
    // One index serves both arrays, so they are sized together. If either allocation fails both
    // are emptied, and as textureCount is still 0 from FreeTextureTable, the table is consistently
    // empty when the exception leaves.
    try {
        textureNames.assign(collected.size(), 0);
        faceBuckets.resize(collected.size());
    } catch (const std::bad_alloc&) {
        textureNames.clear();
        faceBuckets.clear();
        throw MemoryAllocateException();
    }
    glGenTextures(static_cast<GLsizei>(collected.size()), textureNames.data());
    const GLclampf priority = 1.0f;
    for (std::size_t i = 0; i < collected.size(); ++i) {
        const Texture& texture = *collected[i];
        glBindTexture(GL_TEXTURE_2D, textureNames[i]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // The default minifying filter reads mipmaps. Only level 0 is loaded here, so without this
        // line the texture would be incomplete and not be applied.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        // Pixels shorter than the size they claim would be read past their end.
        if (HasAllPixels(texture))
            glTexImage2D(GL_TEXTURE_2D, 0, 4, static_cast<GLsizei>(texture.GetWidth()),
                         static_cast<GLsizei>(texture.GetHeight()), 0, GL_RGBA, GL_UNSIGNED_BYTE, texture.GetPixels());
        // The texel replaces the current colour, so a glColor4f left over from an untextured
        // polygon or the wireframe does not tint textured faces.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glPrioritizeTextures(1, &textureNames[i], &priority);
    }
    // Set only after all names exist. A texture whose pixels were skipped above keeps its name and
    // place, so later indices do not shift.
    textureCount = static_cast<std::int32_t>(collected.size());
    AssignTextureIndices(objects, collected);
}

void TexturedRenderer::DrawObjects(const ObjectMap& visible)
{
    // Empties the buckets but keeps their storage for the next frame. Without this, the faces of
    // earlier frames would be drawn again.
    for (auto& bucket : faceBuckets)
        bucket.clear();
    drawnBox.Clear();
    for (const auto& [key, object] : visible) {
        if (object)
            DrawObjectParts(object);
    }
    for (std::int32_t i = 0; i < textureCount; ++i) {
        glBindTexture(GL_TEXTURE_2D, textureNames[static_cast<std::size_t>(i)]);
        DrawTriangleBatch(faceBuckets[static_cast<std::size_t>(i)], GetTexturing());
    }
    // Has to come last: the stencil count tests the volumes against the depth of the finished
    // picture, and drawnBox is complete only now.
    DrawShadowVolumes(visible, &drawnBox);
}

// Faces are only sorted into buckets here and drawn later by DrawObjects, while the polygons of
// the model's switches are drawn at once. A face whose index is outside the table is not drawn at
// all.
void TexturedRenderer::DrawObjectParts(SceneObject* object)
{
    for (std::int32_t i = 0; i < object->GetFaceCount(); ++i) {
        Face* face = object->GetFace(i);
        if (face && HasTexture(face->GetTextureIndex()))
            faceBuckets[static_cast<std::size_t>(face->GetTextureIndex())].push_back(face);
    }
    const Model* model = object->GetModel();
    if (!model)
        return;
    for (auto it = model->SwitchesBegin(); it != model->SwitchesEnd(); ++it)
        DrawPart(*it, object);
}

// Throws NullPointerException for a null switch, a missing facade or a switch the facade reports
// as unregistered. A switch with no polygon to show is normal and draws nothing.
void TexturedRenderer::DrawPart(const PolygonSwitch* polygonSwitch, SceneObject* object)
{
    EngineFacade* facade = EngineFacade::Instance();
    if (!polygonSwitch || !facade || facade->IsUnregistered(polygonSwitch))
        throw NullPointerException();
    const Polygon* polygon = PolygonToDraw(*polygonSwitch, *object);
    if (!polygon)
        return;
    // -1 passes through without a bind and the polygon is still drawn; any other index outside the
    // table ends the call.
    const std::int32_t index = polygon->GetTextureIndex();
    if (index != -1 && !HasTexture(index))
        return;  // an index the current table does not hold
    if (index != -1)
        glBindTexture(GL_TEXTURE_2D, textureNames[static_cast<std::size_t>(index)]);
    DrawGroup(polygon, GetTexturing());
}

void TexturedRenderer::DrawGroup(const Polygon* polygon, std::uint8_t texturing)
{
    // Done before the wireframe branch, so that the box covers the polygon in both modes.
    for (auto v = polygon->VerticesBegin(); v != polygon->VerticesEnd(); ++v)
        drawnBox.Add((*v)->GetCoord(0), (*v)->GetCoord(1), (*v)->GetCoord(2));
    if (texturing == 0) {
        glColor4f(0.0f, 0.0f, 1.0f, 1.0f);
        glBegin(GL_LINE_LOOP);
        for (auto v = polygon->VerticesBegin(); v != polygon->VerticesEnd(); ++v)
            glVertex3d((*v)->GetCoord(0), (*v)->GetCoord(1), (*v)->GetCoord(2));
        glEnd();
        return;
    }
    const bool textured = polygon->GetTexture() != 0;
    if (!textured)
        glColor4f(polygon->GetColor(0), polygon->GetColor(1), polygon->GetColor(2), polygon->GetAlpha());
    glBegin(GL_POLYGON);
    // Texture coordinates may run out before the vertices do. The remaining vertices then reuse
    // the last pair, because glTexCoord2d sets a current value that persists.
    auto uv = polygon->TexCoordsBegin();
    for (auto v = polygon->VerticesBegin(); v != polygon->VerticesEnd(); ++v) {
        if (textured && uv != polygon->TexCoordsEnd()) {
            glTexCoord2d(uv->u, uv->v);
            ++uv;
        }
        glNormal3d((*v)->GetNormal(0), (*v)->GetNormal(1), (*v)->GetNormal(2));
        glVertex3d((*v)->GetCoord(0), (*v)->GetCoord(1), (*v)->GetCoord(2));
    }
    glEnd();
}

// Packs the faces into one interleaved client array and draws it in a single call. GL reads that
// array during the draw, so batchVertices must not change between glVertexPointer and the draw.
void TexturedRenderer::DrawTriangleBatch(const std::vector<Face*>& bucket, std::uint8_t texturing)
{
    // Room for the full bucket: 2 faces need 2 * 3 * 5 = 30 floats. The buffer only grows, and it
    // must be sized before out is taken, since a resize would leave that pointer dangling.
    const std::size_t needed = bucket.size() * 3 * FloatsPerCorner;
    if (batchVertices.size() < needed)
        batchVertices.resize(needed);
    std::size_t corners = 0;
    float* out = batchVertices.data();
    for (const Face* face : bucket) {
        const Vertex* v[3] = {face->GetVertex(0), face->GetVertex(1), face->GetVertex(2)};
        // Skipped before anything is written, so the array has no gap and corners counts just what
        // was packed.
        if (!v[0] || !v[1] || !v[2])
            continue;
        for (int c = 0; c < 3; ++c) {
            TexCoord uv;
            face->GetTexCoord(c, uv);
            *out++ = uv.u;
            *out++ = uv.v;
            for (int i = 0; i < 3; ++i)
                *out++ = v[c]->GetCoord(i);
            drawnBox.Add(out[-3], out[-2], out[-1]);
        }
        corners += 3;
    }
    if (corners == 0)
        return;
    const GLsizei stride = FloatsPerCorner * sizeof(float);
    const float* base = batchVertices.data();
    glEnableClientState(GL_VERTEX_ARRAY);
    // A corner takes 20 bytes: u and v at floats 0 and 1, the position from float 2 on.
    glVertexPointer(3, GL_FLOAT, stride, base + 2);
    if (texturing == 0) {
        glColor4f(0.0f, 0.0f, 1.0f, 1.0f);
        // One line loop per face, sent in one call.
        const std::size_t faces = corners / 3;
        // The entries are 0, 3, 6 and so on with a count of 3, whatever the batch holds. A smaller
        // batch can therefore use the front of the lists, and they are refilled only when they
        // grow.
        if (loopFirsts.size() < faces) {
            loopFirsts.resize(faces);
            loopCounts.resize(faces, 3);
            for (std::size_t i = 0; i < faces; ++i)
                loopFirsts[i] = static_cast<GLint>(i * 3);
        }
        glMultiDrawArrays(GL_LINE_LOOP, loopFirsts.data(), loopCounts.data(), static_cast<GLsizei>(faces));
    } else {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, stride, base);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners));
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
}
