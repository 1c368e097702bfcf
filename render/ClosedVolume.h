#pragma once

class SceneObject;

// True when every side of the object's faces is the side of exactly one of its edges and an
// edge between two faces runs one way in the first and the other way in the second. The border
// of any set of its faces is then the set's silhouette edges, and the shadow volume drawn from
// them (lit faces, sides, a fan over the extruded silhouette) is a closed surface.
bool ShadowVolumeCloses(const SceneObject& object);
