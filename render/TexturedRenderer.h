#pragma once

#include <cstdint>
#include <vector>

#include "render/OpenGLRenderer.h"
#include "render/ShadowBounds.h"
#include "render/ShadowVolumes.h"
#include "render/WorldBox.h"

class Face;
class Polygon;
class PolygonSwitch;
class SceneObject;

// The renderer the program makes: the OpenGL renderer with a table of textures and, per
// texture, the bucket of faces drawn with it in a frame.
class TexturedRenderer : public OpenGLRenderer {
public:
    TexturedRenderer(WindowHandle window, int width, int height, Camera* camera);
    // Frees the texture table with the context current on the calling thread.
    ~TexturedRenderer() override;

    // Visible objects: their polygon parts, then one batch of faces per texture, then shadows.
    void DrawObjects(const ObjectMap& visible) override;
    // Rebuilds the texture table from the objects' models and writes the texture indices into
    // the objects' own faces and polygons. Needs the context current.
    void LoadSceneTextures(const ObjectMap& objects);

    void DrawObjectParts(SceneObject* object);
    void DrawPart(const PolygonSwitch* polygonSwitch, SceneObject* object);
    void DrawGroup(const Polygon* polygon, std::uint8_t texturing);
    void DrawTriangleBatch(const std::vector<Face*>& bucket, std::uint8_t texturing);
    // The shadow pass over the frame's picture. Given the box of what the frame drew, the
    // passes and the darkening keep to the rectangles where a shadow can fall (when bounding
    // is on and a bound holds); otherwise they cover the whole window.
    void DrawShadowVolumes(const ObjectMap& visible, const WorldBox* drawn = nullptr);
    // On by default; off draws every frame's shadows over the whole window, to compare.
    void SetShadowBounding(bool on) { boundShadows = on; }
    // Whether the last shadow pass kept to rectangles, and to how many.
    bool ShadowsWereBounded() const { return lastBounded; }
    int ShadowBoxCount() const { return lastBounded ? static_cast<int>(shadowBounds.Boxes().size()) : 0; }

    std::int32_t GetTextureCount() const { return textureCount; }
    // The OpenGL name of texture index i; 0 outside the table.
    std::uint32_t GetTextureName(std::int32_t i) const;

protected:
    // Deletes every texture name and bucket and leaves the table empty.
    void FreeTextureTable();

    std::vector<std::uint32_t> textureNames;
    std::int32_t textureCount = 0;
    std::vector<std::vector<Face*>> faceBuckets;

private:
    bool HasTexture(std::int32_t index) const { return index >= 0 && index < textureCount; }

    // Interleaved (u, v, position) floats of a batch, reused from frame to frame.
    std::vector<float> batchVertices;
    // The first corner and corner count of each face's line loop in wireframe.
    std::vector<std::int32_t> loopFirsts;
    std::vector<std::int32_t> loopCounts;
    ShadowVolumes shadows;
    ShadowBounds shadowBounds;
    bool boundShadows = true;
    bool lastBounded = false;
    // What the frame's objects drew so far.
    WorldBox drawnBox;
};
