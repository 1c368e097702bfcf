#pragma once

#include <cstdint>

#include "scene/BodyVolume.h"

// What a collider is, how an entity is answered by it, and how each face of a mesh answers.
using ColliderKind = std::int32_t;
using ColliderMode = std::int32_t;
using FaceResponse = std::int32_t;

namespace ColliderKinds {
inline constexpr ColliderKind None = -1;  // the bare base
inline constexpr ColliderKind Mesh = 0;
inline constexpr ColliderKind Ladder = 2;
inline constexpr ColliderKind Box = 3;
inline constexpr ColliderKind Sphere = 4;
}  // namespace ColliderKinds

namespace ColliderModes {
inline constexpr ColliderMode None = -1;
inline constexpr ColliderMode Solid = 0;  // pushes out, answered face by face
inline constexpr ColliderMode Area = 1;   // hands over its keys and the drop to the floor below
}  // namespace ColliderModes

namespace Responses {
inline constexpr FaceResponse Floor = 0;
inline constexpr FaceResponse Wall = 1;
inline constexpr FaceResponse ClimbFace = 2;
inline constexpr FaceResponse LadderTop = 3;
inline constexpr FaceResponse LadderBottom = 4;
inline constexpr FaceResponse Ceiling = 5;
}  // namespace Responses

// A solid or area volume of the collision world. A body it is attached to tells it every new
// position and set of axes. A collider made without a position starts at (0, 0, 0).
class Collider : public BodyVolume {
public:
    Collider() = default;
    Collider(const Collider&) = delete;
    Collider& operator=(const Collider&) = delete;

    // Moves the collider; an unchanged position is ignored.
    void SetPosition(float x, float y, float z) override;
    // The base does not turn.
    void SetOrientation(const float* forward, const float* side, const float* up) override;
    // Colliders are destroyed through the factory by their exact class; the virtual
    // destructor keeps that sound for the classes that have further kinds below them.
    virtual ~Collider() = default;

    ColliderKind GetKind() const { return kind; }
    ColliderMode GetMode() const { return mode; }
    bool IsMovable() const { return movable != 0; }
    std::int32_t GetCell() const { return cell; }
    std::int32_t GetSubCell() const { return subCell; }
    float GetPosition(std::int32_t i) const { return position[i]; }

protected:
    Collider(ColliderKind kind, ColliderMode mode, std::uint8_t movable, const float* at, std::int32_t cell,
             std::int32_t subCell);

    bool IsAt(float x, float y, float z) const;

    ColliderKind kind = ColliderKinds::None;
    ColliderMode mode = ColliderModes::None;
    std::uint8_t movable = 0;
    std::int32_t cell = -1;
    std::int32_t subCell = -1;
    float position[3] = {0.0f, 0.0f, 0.0f};
};

// The collider behind a body's volume; null when the volume is something else or none.
Collider* AsCollider(BodyVolume* volume);
