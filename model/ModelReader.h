#pragma once

class Model;

// Reads one model file into a new model.
class ModelReader {
public:
    virtual Model* Load(const char* path)
    {
        (void)path;
        return nullptr;
    }
    virtual ~ModelReader() = default;
};
