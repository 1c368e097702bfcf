/*
 * Copies what the live objects show in a frame into plain records, so that a whole run can be
 * judged after those objects have moved on. Record fills one FrameRecord from the camera, the
 * objects and the overlay, using Unit for directions and Describe for figures, and appends it to
 * the log.
 */
#include "tests/e2e/MissionLog.h"

#include <algorithm>
#include <cmath>

#include "model/Vertex.h"
#include "render/Camera.h"
#include "render/OverlayList.h"
#include "scene/Actor.h"
#include "scene/CameraBody.h"

namespace {

constexpr ObjectKey PlayerKey = 3;

// A vector of length 0 stays zero, which avoids a division by 0; (3, 0, 4) has length 5 and
// becomes (0.6, 0, 0.8).
std::array<float, 3> Unit(float x, float y, float z)
{
    const float length = std::sqrt(x * x + y * y + z * z);
    if (length == 0.0f)
        return {0.0f, 0.0f, 0.0f};
    return {x / length, y / length, z / length};
}

FrameRecord::Figure Describe(ObjectKey key, SceneObject& object)
{
    FrameRecord::Figure figure;
    figure.key = key;
    figure.kind = object.GetKind();
    for (int i = 0; i < 3; ++i) {
        figure.position[static_cast<std::size_t>(i)] = object.GetPosition(i);
        figure.forward[static_cast<std::size_t>(i)] = object.GetForward(i);
    }
    // Objects that are not an Actor keep 0 hit points, so 0 alone does not mean a dead fighter.
    if (auto* actor = dynamic_cast<Actor*>(&object))
        figure.hitPoints = actor->GetHitPoints();
    figure.lives = object.GetLives();
    figure.area = object.GetArea();
    figure.action = object.GetBody().GetAction();
    figure.step = object.GetBody().GetStepIndex();
    figure.dead = object.IsDead();
    if (figure.kind == Kind::Player || figure.kind == Kind::Enemy || figure.kind == Kind::Monster) {
        // Starts far below 0 so that the first vertex replaces it; a highest vertex at 170 over a
        // position at 60 gives a top of 110.
        float top = -1e9f;
        for (std::int32_t i = 0; i < object.GetVertexCount(); ++i) {
            if (const Vertex* vertex = object.GetVertex(i))
                top = std::max(top, vertex->GetCoord(1));
        }
        figure.top = top - figure.position[1];
    }
    return figure;
}

}  // namespace

const FrameRecord::Figure* FrameRecord::Find(ObjectKey key) const
{
    for (const Figure& figure : figures) {
        if (figure.key == key)
            return &figure;
    }
    return nullptr;
}

const FrameRecord::Figure* FrameRecord::Player() const
{
    return Find(PlayerKey);
}

// Viewer, objects and overlay may each be null; the fields they would fill then keep their
// defaults. playerProjected and playerInWindow are not set here.
void MissionLog::Record(int section, int frameInSection, CameraBody* viewer, ObjectMap* objects,
                        OverlayList* overlay, const std::set<int>& keys)
{
    FrameRecord record;
    record.index = static_cast<int>(frames.size());
    record.section = section;
    record.frame = frameInSection;
    record.keys = keys;
    Camera* camera = viewer ? viewer->GetCamera() : nullptr;
    record.scene = camera && objects;
    if (camera) {
        record.eye = {camera->GetPosition(0), camera->GetPosition(1), camera->GetPosition(2)};
        record.view = Unit(camera->GetForward(0), camera->GetForward(1), camera->GetForward(2));
        record.up = Unit(camera->GetUp(0), camera->GetUp(1), camera->GetUp(2));
        record.fovy = camera->GetFovy();
        record.aspect = camera->GetAspect();
    }
    if (objects) {
        for (auto& [key, object] : *objects) {
            if (object && object->GetKind() != Kind::Map)
                record.figures.push_back(Describe(key, *object));
        }
    }
    if (overlay) {
        for (const OverlayItem* item : *overlay) {
            if (item->text)
                record.texts.emplace_back(item->text);
        }
    }
    frames.push_back(std::move(record));
}

// The pointers lead into the log's own storage, so they hold only until another frame is added.
std::vector<const FrameRecord*> MissionLog::Section(int section) const
{
    std::vector<const FrameRecord*> found;
    for (const FrameRecord& record : frames) {
        if (record.section == section)
            found.push_back(&record);
    }
    return found;
}
