#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/ObjectMap.h"

class Edge;
class Face;
class SceneObject;

// The shadow volumes of a frame's shadow-casting objects, cast by one fixed point light:
// the lit faces (front cap), the silhouette edges extruded away from the light (sides) and
// one fan over all extruded silhouettes (back cap), as vertex arrays ready to draw.
class ShadowVolumes {
public:
    static constexpr float Light[3] = {300.0f, 1500.0f, 300.0f};
    static constexpr float ExtrusionLength = 100000.0f;

    // Marks faces lit or not, edges by which side is lit, extrudes each silhouette vertex
    // once, and fills the arrays. Reuses its storage from frame to frame.
    void Build(const ObjectMap& visible);

    const std::vector<Face*>& LitFaces() const { return litFaces; }
    const std::vector<Edge*>& Silhouette() const { return silhouette; }
    // Corner positions: front-cap triangles (doubles), side quads, back-cap triangles.
    const std::vector<double>& FrontCap() const { return frontCap; }
    const std::vector<float>& Sides() const { return sides; }
    const std::vector<float>& BackCap() const { return backCap; }
    // Vertices extruded by the last Build.
    std::size_t ExtrudedCount() const { return extrudedCount; }

    // One caster's share of the arrays, in corners from the start of each: its lit faces and
    // its silhouette's side quads.
    struct Caster {
        const SceneObject* object = nullptr;
        std::size_t frontFirst = 0, frontCount = 0;
        std::size_t sideFirst = 0, sideCount = 0;
    };
    // The casters of the last Build in key order, each with a lit face or a silhouette edge.
    const std::vector<Caster>& Casters() const { return casters; }

    // The window rectangle (x, y, width, height; origin bottom left) that holds every pixel the
    // volumes can cover, for the matrix from world to clip coordinates and the viewport. False
    // when a corner lies at or behind the eye, where the projection has no bound.
    bool WindowBox(const double* clipFromWorld, const std::int32_t* viewport, std::int32_t* box) const;

private:
    void MarkLitFaces(const ObjectMap& visible);
    void FindSilhouettes(const ObjectMap& visible);
    void FillArrays();
    void FillCasters();

    std::vector<Face*> litFaces;
    std::vector<Edge*> silhouette;
    std::vector<double> frontCap;
    std::vector<float> sides;
    std::vector<float> backCap;
    std::size_t extrudedCount = 0;
    // Per caster met: the object and the ends of its lit faces and of its silhouette edges.
    struct Ends {
        const SceneObject* object;
        std::size_t litEnd, silhouetteEnd;
    };
    std::vector<Ends> ends;
    std::vector<Caster> casters;
};
