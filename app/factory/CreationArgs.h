/*
 * Plain structs that carry constructor arguments through the factory behind an untyped pointer.
 * Nothing in the pointer tells which struct it is, so the caller must fill in the one listed for
 * the type code it asks for. Pointer members are handed on as they are, without a copy of what
 * they point to.
 */
#pragma once

#include <cstdint>

#include "platform/Handles.h"

// The structs hold only pointers to these classes, so declarations are enough.
class Camera;
class Model;
class Polygon;

// Constructor arguments of the codes that take any, with the widths of the type-code table.
// A facade fills one of these and the factory hands it to the code's creation function.
struct WindowRectArgs {  // 0
    WindowHandle parent;
    InstanceHandle instance;
    std::int32_t x, y, width, height;
};
struct WindowArgs {  // 3, 4
    WindowHandle window;
};
struct WindowSizeArgs {  // 5
    WindowHandle window;
    std::int32_t width, height;
};
struct RendererArgs {  // 9
    WindowHandle window;
    std::int32_t width, height;
    Camera* camera;
};
// The sizes are floats here but integers in WindowSizeArgs, so one struct can't stand in for the
// other.
struct RunnerArgs {  // 26, 1023-1027
    WindowHandle window;
    float width, height;
};
// MakeRegistered reads the first 32-bit value behind the pointer as the count, so it must stay the
// first member.
struct CountArgs {  // 12-15
    std::uint32_t count;
};
struct CameraArgs {  // 17
    Camera* camera;
};
struct StepByNameArgs {  // 19
    const char* animation;
    std::int32_t keyFrame, reachMs, holdMs;
};
struct StepByIndexArgs {  // 20
    std::int32_t animation, keyFrame, reachMs, holdMs;
};
struct StateSoundArgs {  // 21
    std::int32_t state, sound;
    std::uint8_t repeatable;
};
struct MeshColliderArgs {  // 22
    std::int32_t faceCount, vertexCount, mode;
    std::uint8_t movable;
    const float* position;
    std::int32_t cell, subCell;
};
struct BoxColliderArgs {  // 23
    // Z comes before Y, and a brace list giving the sizes in X, Y, Z order would still compile.
    float sizeX, sizeZ, sizeY;
    std::uint8_t outward;
    std::int32_t mode;
    std::uint8_t movable;
    const float* centre;
    const std::int32_t* faceResponses;
    std::int32_t cell, subCell;
};
struct LadderColliderArgs {  // 24
    std::int32_t faceCount, vertexCount, mode;
    std::uint8_t movable;
    const float* position;
    std::int32_t cell, subCell, upperCell, upperSubCell, lowerCell, lowerSubCell;
};
struct SphereColliderArgs {  // 25
    float radius;
    std::int32_t mode;
    std::uint8_t movable;
    const float* centre;
    std::int32_t cell, subCell;
};
struct RecordFileArgs {  // 1001
    const char* path;
    std::int32_t mode;
};
struct PolygonArgs {  // 1013, 1014
    Polygon* polygon;
};
struct ModelKindArgs {  // 1016-1019
    Model* model;
    std::int32_t kind;
};
