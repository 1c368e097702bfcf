#pragma once

#include <filesystem>

#include "tools/resources/StagePieces.h"

class GameObjectFactory;

// A factory of its own for the stage's writing and checking (the writer's record files and
// the loaders' elements and colliders come from it), handed to both facades while it lives.
class StageScope {
public:
    StageScope();
    ~StageScope();
    StageScope(const StageScope&) = delete;
    StageScope& operator=(const StageScope&) = delete;

private:
    GameObjectFactory* factory;
};

// Each loads a file back with the game's loaders (inside a StageScope) and throws
// std::runtime_error naming the file and what is wrong.
// Ladders: one climb, top and bottom face, the top above the bottom. Areas: closed convex
// volumes with outward faces and an underside. Solids: floors facing up and upright walls.
void CheckStagePiece(const StagePieceSpec& piece, const std::filesystem::path& file);
// Faces only, every one of them textured with a texture of the model.
void CheckStageMap(const std::filesystem::path& file);
