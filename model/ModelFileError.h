#pragma once

#include "app/exceptions/KeshException.h"

// The refusal of a model file that cannot be read safely: the file-type error with the
// required type "MDL" and a description of what is wrong.
class ModelFileError : public FileNotMatchException {
public:
    explicit ModelFileError(const char* reason)
    {
        SetRequiredType("MDL");
        locate = "ModelLoader::Load";
        descript = reason;
    }
};
