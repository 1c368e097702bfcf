#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "app/facade/ModelFacade.h"
#include "model/Face.h"
#include "model/Model.h"
#include "model/ModelTypes.h"
#include "model/Polygon.h"
#include "model/PolygonSwitch.h"
#include "model/PolygonVariant.h"
#include "model/Texture.h"
#include "model/Vertex.h"
#include "render/ModelToolkit.h"
#include "render/ObjectMap.h"
#include "scene/SceneObject.h"
#include "scene/SceneTypes.h"
#include "tests/support/FactoryScope.h"

using Point = std::array<float, 3>;

// Models built in memory through the factory, as the loader builds them, and scene objects
// placed from them with their own mesh copies and edges. Releases everything at the end.
class SceneKit {
public:
    SceneKit() = default;
    ~SceneKit()
    {
        for (SceneObject* object : objects)
            toolkit.DestroySceneObject(object);
        for (Model* model : models)
            toolkit.ReleaseModel(model);
    }
    SceneKit(const SceneKit&) = delete;
    SceneKit& operator=(const SceneKit&) = delete;

    Model* NewModel()
    {
        models.push_back(Facade().NewModel());
        return models.back();
    }

    // A texture of one colour, or of the given texels.
    Texture* AddPlainTexture(Model* model, const char* name, std::uint32_t width, std::uint32_t height,
                             std::array<std::uint8_t, 4> colour)
    {
        std::vector<std::uint8_t> texels;
        for (std::uint32_t i = 0; i < width * height; ++i)
            texels.insert(texels.end(), colour.begin(), colour.end());
        return AddTexture(model, name, width, height, texels);
    }
    Texture* AddTexture(Model* model, const char* name, std::uint32_t width, std::uint32_t height,
                        const std::vector<std::uint8_t>& texels)
    {
        Texture* texture = Facade().NewTexture();
        texture->SetId(TextureHandle(texture));
        if (name)
            texture->SetName(name);
        texture->SetWidth(width);
        texture->SetHeight(height);
        texture->SetPixels(texels.data(), texels.size());
        model->AddTexture(TextureHandle(texture), texture);
        return texture;
    }

    Vertex* AddVertex(Model* model, const Point& p)
    {
        Vertex* vertex = Facade().NewVertex();
        vertex->SetPosition(p[0], p[1], p[2], 1);
        model->AddVertex(vertex);
        return vertex;
    }

    Face* AddFace(Model* model, Vertex* a, Vertex* b, Vertex* c, const Texture* texture)
    {
        Face* face = Facade().NewFace();
        face->SetVertex(0, a);
        face->SetVertex(1, b);
        face->SetVertex(2, c);
        face->SetTexture(texture ? TextureHandle(texture) : 0);
        face->SetTexCoord(0, 0.0f, 0.0f);
        face->SetTexCoord(1, 1.0f, 0.0f);
        face->SetTexCoord(2, 1.0f, 1.0f);
        model->AddFace(face);
        return face;
    }

    Polygon* AddPolygon(Model* model, std::initializer_list<Vertex*> outline, const Texture* texture)
    {
        Polygon* polygon = Facade().NewPolygon();
        for (Vertex* v : outline) {
            polygon->AddVertex(v);
            polygon->AddTexCoord(0.5f, 0.5f);
        }
        polygon->SetTexture(texture ? TextureHandle(texture) : 0);
        model->AddPolygon(polygon);
        return polygon;
    }

    // A switch showing the base polygon, or one polygon per variant slot.
    PolygonSwitch* AddSwitch(Model* model, Polygon* base, std::initializer_list<Polygon*> variants)
    {
        PolygonSwitch* polygonSwitch = Facade().NewPolygonSwitch(base);
        if (variants.size() > 0) {
            polygonSwitch->AllocVariants(static_cast<std::int32_t>(variants.size()));
            std::int32_t slot = 0;
            for (Polygon* shown : variants)
                polygonSwitch->SetVariant(slot++, Facade().NewPolygonVariant(shown));
        }
        model->AddPolygonSwitch(polygonSwitch);
        return polygonSwitch;
    }

    // A box between the corners: twelve triangles wound counter-clockwise seen from outside,
    // sharing its eight vertices, which follow the bone when one is given.
    void AddBox(Model* model, const Point& low, const Point& high, const Texture* texture, std::int32_t bone = -1)
    {
        Vertex* v[8];
        for (int i = 0; i < 8; ++i) {
            v[i] = AddVertex(model, {(i & 1) ? high[0] : low[0], (i & 2) ? high[1] : low[1], (i & 4) ? high[2] : low[2]});
            v[i]->SetBoneIndex(0, bone);
            v[i]->SetWeight(0, bone >= 0 ? 1.0f : 0.0f);
        }
        const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
        for (const auto& q : quads) {
            AddFace(model, v[q[0]], v[q[1]], v[q[2]], texture);
            SecondHalfOfSquare(AddFace(model, v[q[0]], v[q[2]], v[q[3]], texture));
        }
    }

    // A square in the plane y = height, facing up, from (x0, z0) to (x1, z1).
    void AddFloor(Model* model, float x0, float z0, float x1, float z1, float height, const Texture* texture)
    {
        Vertex* a = AddVertex(model, {x0, height, z0});
        Vertex* b = AddVertex(model, {x0, height, z1});
        Vertex* c = AddVertex(model, {x1, height, z1});
        Vertex* d = AddVertex(model, {x1, height, z0});
        AddFace(model, a, b, c, texture);
        SecondHalfOfSquare(AddFace(model, a, c, d, texture));
    }

    // Texture coordinates for the triangle (0, 2, 3) of a square (0, 1, 2, 3).
    static void SecondHalfOfSquare(Face* face)
    {
        face->SetTexCoord(1, 1.0f, 1.0f);
        face->SetTexCoord(2, 0.0f, 1.0f);
    }

    // A scene object of the model with its own mesh, edges and pose.
    SceneObject* Place(Model* model, const Point& position = {0, 0, 0}, std::uint8_t castsShadow = 0)
    {
        SceneObject* object = Facade().NewSceneObject(model, 0);
        toolkit.InstanceMesh(object);
        toolkit.InstanceSkeleton(object);
        object->SetPosition(position[0], position[1], position[2]);
        object->SetCastsShadow(castsShadow);
        objects.push_back(object);
        return object;
    }

    ModelToolkit toolkit;

private:
    static ModelFacade& Facade() { return *ModelFacade::Instance(); }

    FactoryScope scope{{RegisterModelTypes, RegisterSceneTypes}};
    std::vector<Model*> models;
    std::vector<SceneObject*> objects;
};
