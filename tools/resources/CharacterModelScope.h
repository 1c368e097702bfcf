#pragma once

#include <filesystem>
#include <memory>
#include <vector>

class GameObjectFactory;
class Model;
struct ModelData;

// Writes model files with the project's writer and loads them back with the game's own
// loader, under a factory of its own that lives as long as this object; loaded models go with it.
class CharacterModelScope {
public:
    CharacterModelScope();
    ~CharacterModelScope();
    CharacterModelScope(const CharacterModelScope&) = delete;
    CharacterModelScope& operator=(const CharacterModelScope&) = delete;

    // Each throws std::runtime_error naming the file when it fails.
    void Write(const ModelData& model, const std::filesystem::path& file);
    const Model& Load(const std::filesystem::path& file);

private:
    GameObjectFactory* factory;
    std::vector<Model*> models;
};
