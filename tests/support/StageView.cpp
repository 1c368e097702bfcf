/*
 * Measures two things over a run's frames: how far fighters' vertices pass through the drawn wall
 * faces, and how much of the player the stage leaves visible. Frame feeds both into one record per
 * section; its wall part needs no GL, while its view part waits until the camera has settled and
 * then goes through PlayerVisibility. EndingFrame keeps separate counts for two ending shots,
 * which it recognises by where the eye stands. Print only reads what these two have gathered.
 */
#include "tests/support/StageView.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "model/Face.h"
#include "model/Vertex.h"
#include "render/Camera.h"
#include "render/ViewerCamera.h"
#include "scene/CameraBody.h"
#include "scene/SceneObject.h"

WallReach::WallReach() : walls(StageDrawnWalls()) {}

WallReach::WallReach(std::vector<DrawnWallFace> faces) : walls(std::move(faces)) {}

float WallReach::Beyond(const float centre[3], const float point[3]) const
{
    float deepest = 0;
    for (const DrawnWallFace& w : walls)
        deepest = std::max(deepest, BeyondFace(w, centre, point));
    return deepest;
}

// Distances are signed along `outward`, so the centre must come out negative and the point
// positive. With at 100, outward 1, a centre at 40 and a point at 120, they are -60 and 20, so t
// is 60 / 80 = 0.75. If the span is 0 to 50 and the across values are 10 and 30, the line crosses
// at 25, inside it, and the result is 20.
float WallReach::BeyondFace(const DrawnWallFace& w, const float centre[3], const float point[3])
{
    const int across = w.axis == 0 ? 2 : 0;
    // Only the faces the fighter stands in front of, from their foot up: one behind a face (on
    // the plateau behind the gallery's back wall, say) or below it (under the floor a kerb
    // stands on) is not through it.
    const float centreBeyond = (centre[w.axis] - w.at) * w.outward;
    if (centre[1] <= w.bottom)
        return 0;
    const float beyond = (point[w.axis] - w.at) * w.outward;
    const float along = point[across];
    // With a top of 500, a centre at 560 stands on that top, so the face is left out for the whole
    // body.
    const bool standsOnTop = std::fabs(centre[1] - CentreHeight - w.top) < 1;
    if (standsOnTop || centreBeyond >= 0 || beyond <= 0 || beyond >= Depth || point[1] <= w.bottom ||
        point[1] >= w.top - FloorSkin || along <= w.from || along >= w.to)
        return 0;
    // Where the line from the centre meets the face's plane.
    const float t = -centreBeyond / (beyond - centreBeyond);
    const float crossing = centre[across] + t * (along - centre[across]);
    return crossing > w.from && crossing < w.to ? beyond : 0;
}

// The strict comparisons mirror those in BeyondFace, so a face turned down here could only have
// given 0 there. Loosening BeyondFace means loosening this too, or Deepest will miss vertices.
bool WallReach::Reaches(const DrawnWallFace& w, const float low[3], const float high[3])
{
    const int across = w.axis == 0 ? 2 : 0;
    // The low end of the slab on the axis, whichever way the face points: at 100 with outward -1
    // gives -50, so the slab runs from -50 to 100.
    const float nearPlane = w.outward > 0 ? w.at : w.at - Depth;
    return high[w.axis] > nearPlane && low[w.axis] < nearPlane + Depth && high[across] > w.from &&
           low[across] < w.to && high[1] > w.bottom && low[1] < w.top - FloorSkin;
}

// `at` is written only when some vertex is beyond a face; on a result of 0 it keeps whatever the
// caller had in it.
float WallReach::Deepest(SceneObject& object, float* at) const
{
    const float centre[3] = {object.GetPosition(0), object.GetPosition(1), object.GetPosition(2)};
    // Only the faces whose reach the body's box enters can hold one of its vertices.
    float low[3] = {centre[0], centre[1], centre[2]}, high[3] = {centre[0], centre[1], centre[2]};
    for (std::int32_t i = 0; i < object.GetVertexCount(); ++i) {
        if (const Vertex* vertex = object.GetVertex(i)) {
            for (int k = 0; k < 3; ++k) {
                low[k] = std::min(low[k], vertex->GetCoord(k));
                high[k] = std::max(high[k], vertex->GetCoord(k));
            }
        }
    }
    // Points into `walls`, which must not change while these are in use.
    std::vector<const DrawnWallFace*> near;
    for (const DrawnWallFace& w : walls) {
        if (Reaches(w, low, high))
            near.push_back(&w);
    }
    float deepest = 0;
    for (std::int32_t i = 0; i < object.GetVertexCount() && !near.empty(); ++i) {
        const Vertex* vertex = object.GetVertex(i);
        if (!vertex)
            continue;
        const float p[3] = {vertex->GetCoord(0), vertex->GetCoord(1), vertex->GetCoord(2)};
        float beyond = 0;
        for (const DrawnWallFace* w : near)
            beyond = std::max(beyond, BeyondFace(*w, centre, p));
        // Strictly greater, so the first of equally deep vertices is the one reported.
        if (beyond > deepest) {
            deepest = beyond;
            if (at)
                std::copy(p, p + 3, at);
        }
    }
    return deepest;
}

namespace {

// Sends the vertex coordinates as they are, without the object's position, so the caller's
// modelview matrix must hold the view alone.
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
    // Asking for GL_QUERY_RESULT waits until the GPU has finished the count, so the number is
    // final.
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

// Both player draws count samples passing the depth test, overlapping layers included. The stage
// can only lower the depths the player is tested against, so what passes in the second draw also
// passed in the first and the share stays within 1.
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
    // The depth mask also governs glClear, so it must be on before the first clear.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glClear(GL_DEPTH_BUFFER_BIT);
    const GLuint alone = Samples(query, player);
    glClear(GL_DEPTH_BUFFER_BIT);
    DrawFaces(stage);
    // With GL_LESS, a player sample at exactly the stage's depth counts as hidden.
    glDepthFunc(GL_LESS);
    const GLuint seen = Samples(query, player);
    // The clear comes before glPopAttrib, which may bring back a closed depth mask, and so does
    // glPopMatrix, which needs the matrix mode still at GL_MODELVIEW.
    glClear(GL_DEPTH_BUFFER_BIT);
    glPopMatrix();
    glPopAttrib();
    if (alone == 0)
        return -1;
    return static_cast<float>(seen) / static_cast<float>(alone);
}

StageView::~StageView()
{
    // Null when no view was ever measured; otherwise this deletes a GL query, so the context must
    // still be current.
    delete visibility;
}

void StageView::Frame(int section, const ObjectMap& objects, CameraBody* viewer, int ms, bool measureView)
{
    Figures& f = figures[section];
    ++f.frames;
    for (const auto& [key, object] : objects) {
        if (key < 3 || key > 9 || !object || !object->IsVisible())
            continue;
        float at[3];
        const float deepest = reach.Deepest(*object, at);
        // The record starts at 0, so passing this test means Deepest found a vertex and filled
        // `at`.
        if (deepest > f.deepestVertex) {
            f.deepestVertex = deepest;
            std::copy(at, at + 3, f.deepestAt);
            for (int i = 0; i < 3; ++i)
                f.deepestBody[i] = object->GetPosition(i);
        }
    }
    const auto stage = objects.find(2);
    const auto player = objects.find(3);
    if (!measureView || !viewer || stage == objects.end() || player == objects.end() || !stage->second ||
        !player->second || !player->second->IsVisible())
        return;
    SceneObject& p = *player->second;
    // For a player at (80, 60, 200) this is (-220, 360, 500).
    const float rest[3] = {p.GetPosition(0) - 300, p.GetPosition(1) + 300, p.GetPosition(2) + 300};
    // A latch: once set, later frames of the section are measured even when the camera lags behind
    // or strays.
    bool& hasSettled = settled[section];
    if (!hasSettled) {
        hasSettled = std::fabs(viewer->GetPosition(0) - rest[0]) < 30 && std::fabs(viewer->GetPosition(1) - rest[1]) < 30 &&
                     std::fabs(viewer->GetPosition(2) - rest[2]) < 30;
        if (!hasSettled)
            return;
        // `frames` already includes this frame, so taking one off gives an index from 0.
        f.settledAt = f.frames - 1;
    }
    // Made on first use because its constructor calls GL, which runs with `measureView` false do
    // without.
    if (!visibility)
        visibility = new PlayerVisibility;
    const float seen = visibility->Measure(*stage->second, *player->second, *viewer);
    // Returning here leaves the hidden run as it was, neither longer nor reset.
    if (seen < 0) {
        ++f.offScreen;
        return;
    }
    ++f.measured;
    if (seen >= 0.8f)
        ++f.wellSeen;
    int& hidden = hiddenMs[section];
    // Three hidden frames of 16 ms make 48; a frame with any sample in view sets the run back to
    // 0, while the longest stays 48.
    hidden = seen <= 0.0f ? hidden + ms : 0;
    f.longestHiddenMs = std::max(f.longestHiddenMs, hidden);
}

void StageView::EndingFrame(const ObjectMap& objects, CameraBody* viewer)
{
    const auto monster = objects.find(9);
    const auto player = objects.find(3);
    if (!viewer || monster == objects.end() || !monster->second)
        return;
    const float eye[3] = {viewer->GetPosition(0), viewer->GetPosition(1), viewer->GetPosition(2)};
    SceneObject& m = *monster->second;
    const float fromMonster[3] = {eye[0] - m.GetPosition(0), eye[1] - m.GetPosition(1), eye[2] - m.GetPosition(2)};
    // Each coordinate may be off by less than 1. A match ends in a return, so one frame never
    // counts for both shots.
    if (std::fabs(fromMonster[0]) < 1 && std::fabs(fromMonster[1] - 50) < 1 && std::fabs(fromMonster[2] - 100) < 1) {
        Camera* camera = ViewerCamera(viewer);
        if (!camera)
            return;
        GLdouble modelview[16], projection[16];
        GLint viewport[4];
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        camera->ApplyView();
        glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
        glPopMatrix();
        // The projection and viewport are taken as the renderer left them; only the view is
        // rebuilt here.
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        const Vertex* top = nullptr;
        for (std::int32_t i = 0; i < m.GetVertexCount(); ++i) {
            const Vertex* v = m.GetVertex(i);
            if (v && (!top || v->GetCoord(1) > top->GetCoord(1)))
                top = v;
        }
        if (!top)
            return;
        GLdouble x = 0, y = 0, z = 0;
        gluProject(top->GetCoord(0), top->GetCoord(1), top->GetCoord(2), modelview, projection, viewport, &x, &y, &z);
        // Window y runs upward from the viewport's bottom: in a viewport from 0 with height 600, a
        // y of 660 gives 1.1, above the top edge.
        const double height = (y - viewport[1]) / viewport[3];
        ++ending.closeUpFrames;
        ending.highestTop = std::max(ending.highestTop, static_cast<float>(height));
        // A depth above 1 lies past the far plane or, with a perspective projection, behind the
        // eye, where x and y alone could still look inside.
        if (height > 1 || x < viewport[0] || x > viewport[0] + viewport[2] || z > 1)
            ++ending.topOutside;
        return;
    }
    if (player == objects.end() || !player->second)
        return;
    SceneObject& p = *player->second;
    // x is left free, since the pan is known by height and distance alone.
    if (std::fabs(eye[1] - p.GetPosition(1)) > 0.5f || std::fabs(eye[2] - p.GetPosition(2) - 500) > 0.5f)
        return;
    ++ending.panFrames;
    constexpr float WallThickness = 20;
    for (const DrawnWallFace& w : walls) {
        const float along = eye[w.axis == 0 ? 2 : 0];
        // Taken from the face into the wall: at 100 with outward -1, an eye at 85 is 15 in and
        // counts, one at 75 is 25 in and does not.
        const float beyond = (eye[w.axis] - w.at) * w.outward;
        if (eye[1] > w.bottom && eye[1] < w.top && along > w.from && along < w.to && beyond >= 0 &&
            beyond <= WallThickness) {
            ++ending.eyeInWall;
            return;
        }
    }
}

void StageView::Print() const
{
    for (const auto& [section, f] : figures) {
        // A section with no measured frame prints 0% instead of dividing by zero.
        const double share = f.measured ? 100.0 * f.wellSeen / f.measured : 0.0;
        std::printf("stage view, section %2d: %5d frames, settled from frame %d; player >= 80%% in view in %5.1f%% of "
                    "%d (%d off the picture), longest wholly hidden %d ms; deepest vertex beyond a drawn wall %.1f",
                    section, f.frames, f.settledAt, share, f.measured, f.offScreen, f.longestHiddenMs,
                    static_cast<double>(f.deepestVertex));
        // Without a vertex beyond a wall the stored places are still their initial zeros, so they
        // are not printed.
        if (f.deepestVertex > 0)
            std::printf(" at (%.0f, %.0f, %.0f), its fighter at (%.0f, %.0f, %.0f)", f.deepestAt[0], f.deepestAt[1],
                        f.deepestAt[2], f.deepestBody[0], f.deepestBody[1], f.deepestBody[2]);
        std::printf("\n");
    }
    if (ending.closeUpFrames || ending.panFrames)
        std::printf("stage view, ending: close-up %d frames, the monster's top out of the picture in %d, at most %.2f "
                    "of the picture's height; pan %d frames, the eye inside a drawn wall in %d\n",
                    ending.closeUpFrames, ending.topOutside, static_cast<double>(ending.highestTop), ending.panFrames,
                    ending.eyeInWall);
}
