#pragma once

#include <map>

#include "render/ObjectMap.h"

class ActorControllerBase;

// The controllers of a run by the key of the object they drive. It owns nothing, and one
// controller may stand under several keys.
using ControllerMap = std::map<ObjectKey, ActorControllerBase*>;
