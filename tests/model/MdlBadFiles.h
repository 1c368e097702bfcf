#pragma once

#include <functional>
#include <vector>

#include "tests/model/MdlFixtures.h"

// A model file the loader must refuse with the file-type error.
struct BadFile {
    const char* name;
    const char* reason;  // part of the refusal's description
    std::function<Bytes()> bytes;
};

// One small fixture per kind of bad file.
const std::vector<BadFile>& BadFiles();
// The consistent model the fixtures spoil.
RawMdl Base();
