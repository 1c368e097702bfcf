#pragma once

#include <vector>

#include "render/ObjectMap.h"

class Polygon;
class PolygonSwitch;
class SceneObject;
class Texture;

// The textures of a scene's models, one per distinct name, in the order met (objects in key
// order, each model's textures in handle order): a texture's position is its texture index.
// Of textures with equal names the first met stands for all; a texture without a name is its own.
std::vector<const Texture*> CollectSceneTextures(const ObjectMap& objects);

// Writes into every own face and polygon of the objects whose texture reference is a key
// of its model's texture map the index of the collected texture of that name; others keep theirs.
void AssignTextureIndices(const ObjectMap& objects, const std::vector<const Texture*>& collected);

// The object's own polygon that a switch shows: the copy of its base polygon when it has no
// variants, else the copy of the polygon of the variant the current step's key frame names.
// Null when there is no current step, the key frame names no variant, or no copy exists.
Polygon* PolygonToDraw(const PolygonSwitch& polygonSwitch, const SceneObject& object);

// True when the texture's pixels hold width * height RGBA texels.
bool HasAllPixels(const Texture& texture);
