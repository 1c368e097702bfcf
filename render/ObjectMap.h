#pragma once

#include <cstdint>
#include <map>

class SceneObject;

// The scene objects of a run by key, in ascending key order. It owns nothing.
using ObjectKey = std::int32_t;
using ObjectMap = std::map<ObjectKey, SceneObject*>;
