#include "tests/support/StageView.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/Face.h"
#include "model/Vertex.h"
#include "render/Camera.h"
#include "render/ViewerCamera.h"
#include "scene/CameraBody.h"
#include "scene/SceneObject.h"

WallReach::WallReach() : walls(StageDrawnWalls()) {}

float WallReach::Deepest(SceneObject& object) const
{
    // Only the faces the fighter stands in front of: one on a level above or behind a face
    // (on the plateau behind the gallery's back wall, say) is not through it.
    const float centre[3] = {object.GetPosition(0), object.GetPosition(1), object.GetPosition(2)};
    std::vector<const DrawnWallFace*> facing;
    for (const DrawnWallFace& w : walls) {
        if ((centre[w.axis] - w.at) * w.outward < 0)
            facing.push_back(&w);
    }
    float deepest = 0;
    for (std::int32_t i = 0; i < object.GetVertexCount(); ++i) {
        const Vertex* vertex = object.GetVertex(i);
        if (!vertex)
            continue;
        const float p[3] = {vertex->GetCoord(0), vertex->GetCoord(1), vertex->GetCoord(2)};
        for (const DrawnWallFace* face : facing) {
            const DrawnWallFace& w = *face;
            const float along = p[w.axis == 0 ? 2 : 0];
            if (p[1] <= w.bottom || p[1] >= w.top || along <= w.from || along >= w.to)
                continue;
            const float beyond = (p[w.axis] - w.at) * w.outward;
            if (beyond > 0 && beyond < Depth)
                deepest = std::max(deepest, beyond);
        }
    }
    return deepest;
}

namespace {

void DrawFaces(const SceneObject& object)
{
    glBegin(GL_TRIANGLES);
    for (std::int32_t i = 0; i < object.GetFaceCount(); ++i) {
        const Face* face = object.GetFace(i);
        if (!face)
            continue;
        for (int k = 0; k < 3; ++k) {
            const Vertex* v = face->GetVertex(k);
            glVertex3f(v->GetCoord(0), v->GetCoord(1), v->GetCoord(2));
        }
    }
    glEnd();
}

GLuint Samples(GLuint query, const SceneObject& object)
{
    glBeginQuery(GL_SAMPLES_PASSED, query);
    DrawFaces(object);
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint samples = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
    return samples;
}

}  // namespace

PlayerVisibility::PlayerVisibility()
{
    GLuint id = 0;
    glGenQueries(1, &id);
    query = id;
}

PlayerVisibility::~PlayerVisibility()
{
    const GLuint id = query;
    glDeleteQueries(1, &id);
}

float PlayerVisibility::Measure(const SceneObject& stage, const SceneObject& player, CameraBody& viewer)
{
    Camera* camera = ViewerCamera(&viewer);
    if (!camera)
        return -1;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    camera->ApplyView();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_ALPHA_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glClear(GL_DEPTH_BUFFER_BIT);
    const GLuint alone = Samples(query, player);
    glClear(GL_DEPTH_BUFFER_BIT);
    DrawFaces(stage);
    glDepthFunc(GL_LESS);
    const GLuint seen = Samples(query, player);
    glClear(GL_DEPTH_BUFFER_BIT);
    glPopMatrix();
    glPopAttrib();
    if (alone == 0)
        return -1;
    return static_cast<float>(seen) / static_cast<float>(alone);
}

StageView::~StageView()
{
    delete visibility;
}

void StageView::Frame(int section, const ObjectMap& objects, CameraBody* viewer, int ms, bool measureView)
{
    Figures& f = figures[section];
    ++f.frames;
    for (const auto& [key, object] : objects) {
        if (key >= 3 && key <= 9 && object && object->IsVisible())
            f.deepestVertex = std::max(f.deepestVertex, reach.Deepest(*object));
    }
    const auto stage = objects.find(2);
    const auto player = objects.find(3);
    if (!measureView || !viewer || stage == objects.end() || player == objects.end() || !stage->second ||
        !player->second || !player->second->IsVisible())
        return;
    SceneObject& p = *player->second;
    const float rest[3] = {p.GetPosition(0) - 300, p.GetPosition(1) + 300, p.GetPosition(2) + 300};
    bool& hasSettled = settled[section];
    if (!hasSettled) {
        hasSettled = std::fabs(viewer->GetPosition(0) - rest[0]) < 30 && std::fabs(viewer->GetPosition(1) - rest[1]) < 30 &&
                     std::fabs(viewer->GetPosition(2) - rest[2]) < 30;
        if (!hasSettled)
            return;
        f.settledAt = f.frames - 1;
    }
    if (!visibility)
        visibility = new PlayerVisibility;
    const float seen = visibility->Measure(*stage->second, *player->second, *viewer);
    if (seen < 0) {
        ++f.offScreen;
        return;
    }
    ++f.measured;
    if (seen >= 0.8f)
        ++f.wellSeen;
    int& hidden = hiddenMs[section];
    hidden = seen <= 0.0f ? hidden + ms : 0;
    f.longestHiddenMs = std::max(f.longestHiddenMs, hidden);
}

void StageView::Print() const
{
    for (const auto& [section, f] : figures) {
        const double share = f.measured ? 100.0 * f.wellSeen / f.measured : 0.0;
        std::printf("stage view, section %2d: %5d frames, settled from frame %d; player >= 80%% in view in %5.1f%% of "
                    "%d (%d off the picture), longest wholly hidden %d ms; deepest vertex beyond a drawn wall %.1f\n",
                    section, f.frames, f.settledAt, share, f.measured, f.offScreen, f.longestHiddenMs,
                    static_cast<double>(f.deepestVertex));
    }
}
