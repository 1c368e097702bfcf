/*
 * Assembles models for tests through chained calls, each of which adds one kind of part and
 * returns the builder. The parts come from the ModelFacade singleton and are attached to the model
 * at once. Vertices must come before Faces and Polygon, because those look up their corners by
 * index in the list of vertices made so far. The public lists let a test reach the parts it has
 * built.
 */
#pragma once

#include <array>
#include <initializer_list>
#include <vector>

#include "app/facade/ModelFacade.h"
#include "model/Animation.h"
#include "model/Bone.h"
#include "model/BoneKey.h"
#include "model/Face.h"
#include "model/Keyframe.h"
#include "model/Model.h"
#include "model/Polygon.h"
#include "model/PolygonSwitch.h"
#include "model/PolygonVariant.h"
#include "model/Skeleton.h"
#include "model/Texture.h"
#include "model/Vertex.h"

// Builds a factory-tracked model in memory, as the loader would.
class ModelBuilder {
public:
    ModelBuilder() : model(facade().NewModel()) {}

    // Vertex i sits at (i, 2i, 3i) and is tied to bone i, so vertex 2 is at (2, 4, 6) on bone 2
    // and each can be told apart by its values. A second call counts from 0 again and repeats
    // those positions and bones, though the new vertices are appended to the list.
    ModelBuilder& Vertices(int n)
    {
        for (int i = 0; i < n; ++i) {
            Vertex* vertex = facade().NewVertex();
            vertex->SetPosition(float(i), float(2 * i), float(3 * i), 1);
            vertex->SetBoneIndex(0, i);
            model->AddVertex(vertex);
            vertices.push_back(vertex);
        }
        return *this;
    }
    // Triangles over the vertices made so far; -1 leaves a corner missing.
    ModelBuilder& Faces(std::initializer_list<std::array<int, 3>> triangles)
    {
        // Corners other than negative ones are not range-checked, so each index must be below the
        // number of vertices made so far.
        for (const auto& corners : triangles) {
            Face* face = facade().NewFace();
            for (int c = 0; c < 3; ++c)
                face->SetVertex(c, corners[c] < 0 ? nullptr : vertices[corners[c]]);
            // Corner 1 alone gets a texture coordinate, with unequal u and v so that swapping them
            // would show.
            face->SetTexCoord(1, 0.25f, 0.75f);
            model->AddFace(face);
            faces.push_back(face);
        }
        return *this;
    }
    // The outline lists vertex indices in order, and each corner's texture coordinate follows from
    // its index: vertex 1 gets (0.5, 0) and vertex 2 gets (1, -1).
    ModelBuilder& Polygon(std::initializer_list<int> outline)
    {
        ::Polygon* polygon = facade().NewPolygon();
        for (int v : outline) {
            polygon->AddVertex(vertices[v]);
            polygon->AddTexCoord(0.5f * v, 1.0f - v);
        }
        polygon->SetResponseMode(2);
        model->AddPolygon(polygon);
        polygons.push_back(polygon);
        return *this;
    }
    // Bones 0 .. n-1 with the given child lists (slots beyond them stay -1).
    ModelBuilder& Skeleton(std::vector<std::vector<int>> children, int root = 0, int extraSlots = 0)
    {
        ::Skeleton* skeleton = facade().NewSkeleton();
        skeleton->AllocBones(static_cast<int>(children.size()));
        skeleton->SetRootIndex(root);
        for (std::size_t b = 0; b < children.size(); ++b) {
            Bone* bone = facade().NewBone();
            bone->SetIndex(static_cast<int>(b));
            // With children {1, 2} and extraSlots 1, three slots are allocated and two are filled,
            // which gives a test a child list with an unused end.
            bone->AllocChildren(static_cast<int>(children[b].size()) + extraSlots);
            for (int child : children[b])
                bone->AddChild(child);
            skeleton->SetBone(static_cast<int>(b), bone);
        }
        model->SetSkeleton(skeleton);
        return *this;
    }
    // One animation of `keyframes` slots, each with a key per bone; slot `missing` left empty.
    ModelBuilder& Animation(int keyframes, int bones, int missing = -1)
    {
        ::Animation* animation = facade().NewAnimation();
        animation->SetName("walk");
        animation->AllocKeyframes(keyframes);
        for (int k = 0; k < keyframes; ++k) {
            // Slots count from 0, so the default of -1 matches none and every slot is filled.
            if (k == missing)
                continue;
            Keyframe* keyframe = facade().NewKeyframe();
            keyframe->AllocKeys(bones);
            for (int b = 0; b < bones; ++b) {
                BoneKey* key = facade().NewBoneKey();
                key->SetBone(b);
                keyframe->PutKey(key);
            }
            animation->SetKeyframe(k, keyframe);
        }
        // Room for one more is requested before the animation is added, so repeated calls can each
        // add their own.
        model->AllocAnimations(model->GetAnimationCount() + 1);
        model->AddAnimation(animation);
        return *this;
    }
    ModelBuilder& SwitchAndTexture()
    {
        PolygonSwitch* polygonSwitch = facade().NewPolygonSwitch(nullptr);
        polygonSwitch->AllocVariants(3);
        // Slots 0 and 2 are filled and slot 1 is not, which leaves a gap between two variants.
        polygonSwitch->SetVariant(0, facade().NewPolygonVariant(nullptr));
        polygonSwitch->SetVariant(2, facade().NewPolygonVariant(nullptr));
        model->AddPolygonSwitch(polygonSwitch);
        Texture* texture = facade().NewTexture();
        model->AddTexture(TextureHandle(texture), texture);
        return *this;
    }

    Model* model;
    std::vector<Vertex*> vertices;
    std::vector<Face*> faces;
    // The leading :: is needed because the method named Polygon hides the type of that name inside
    // this class; Skeleton and Animation need it for the same reason.
    std::vector<::Polygon*> polygons;

private:
    static ModelFacade& facade() { return *ModelFacade::Instance(); }
};
