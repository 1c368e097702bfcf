#pragma once

#include <cstdint>

class Face;
class Vertex;

// One side of a scene object's triangle mesh with the faces on either side of it.
class Edge {
public:
    Vertex* GetVertex(int i) const { return vertex[i]; }
    void SetVertex(int i, Vertex* end) { vertex[i] = end; }
    Face* GetFirstFace() const { return firstFace; }
    void SetFirstFace(Face* face) { firstFace = face; }
    Face* GetSecondFace() const { return secondFace; }
    void SetSecondFace(Face* face) { secondFace = face; }
    std::uint8_t GetSilhouetteMark() const { return silhouetteMark; }
    void SetSilhouetteMark(std::uint8_t mark) { silhouetteMark = mark; }

private:
    Vertex* vertex[2] = {nullptr, nullptr};
    Face* secondFace = nullptr;
    Face* firstFace = nullptr;
    std::uint8_t silhouetteMark = 0;
};
