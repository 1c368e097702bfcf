#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/ModelData.h"

// One collision piece of the stage as the mission loads it: "resource\sp\map0\<name>.mdl".
struct StagePieceSpec {
    enum class Kind { Ladder, Area, Solid };

    std::string name;
    Kind kind;
    std::int32_t subCell;
    // The sub-cells a ladder leads to at its top and its bottom (cell 0 both).
    std::int32_t upperSubCell = -1, lowerSubCell = -1;
};

// The twenty-three pieces in the order the mission loads them.
const std::vector<StagePieceSpec>& StagePieceTable();

// The polygons of one piece of the table.
ModelData BuildStagePiece(const StagePieceSpec& piece);
