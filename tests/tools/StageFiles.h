#pragma once

#include <string>
#include <vector>

#include "game/MissionTables.h"

// The stage's pieces as the mission loads them from the build tree's resource folder: the
// loading order, collider kind, mode, sub-cell and, for a ladder, the sub-cells above and below.
struct StagePieceRow {
    const char* name;
    bool ladder;
    int mode;
    int subCell;
    int upper;
    int lower;
};

inline const std::vector<StagePieceRow>& StagePieceRows()
{
    static const std::vector<StagePieceRow> rows = {
        {"sp00_l", true, 0, 0, 1, 0},    {"sp00_a1", false, 1, 0, -1, -1}, {"sp00_a2", false, 1, 0, -1, -1},
        {"sp00_s", false, 0, 0, -1, -1}, {"sp01_a1", false, 1, 1, -1, -1}, {"sp01_a2", false, 1, 1, -1, -1},
        {"sp01_a3", false, 1, 1, -1, -1}, {"sp01_a4", false, 1, 1, -1, -1}, {"sp01_s", false, 0, 1, -1, -1},
        {"sp02_l", true, 0, 2, 3, 2},    {"sp02_a1", false, 1, 2, -1, -1}, {"sp02_a2", false, 1, 2, -1, -1},
        {"sp02_s", false, 0, 2, -1, -1}, {"sp03_l", true, 0, 3, 4, 3},    {"sp03_a1", false, 1, 3, -1, -1},
        {"sp03_s", false, 0, 3, -1, -1}, {"sp04_a1", false, 1, 4, -1, -1}, {"sp04_a2", false, 1, 4, -1, -1},
        {"sp04_s", false, 0, 4, -1, -1}, {"sp05_a1", false, 1, 5, -1, -1}, {"sp05_a2", false, 1, 5, -1, -1},
        {"sp05_a3", false, 1, 5, -1, -1}, {"sp05_s", false, 0, 5, -1, -1},
    };
    return rows;
}

// The piece names of the mission's six sub-cell lists of cell 0, from its own tables.
inline std::vector<std::vector<std::string>> StageSubCellNames()
{
    std::vector<std::vector<std::string>> lists;
    for (const auto& list : StageSubCellLists()) {
        lists.emplace_back();
        for (std::int32_t index : list) {
            const std::string file = StagePieces()[static_cast<std::size_t>(index)].file;
            const std::size_t from = file.find_last_of('\\') + 1;
            lists.back().push_back(file.substr(from, file.rfind('.') - from));
        }
    }
    return lists;
}

inline std::string StageResourceRoot()
{
    return BRAWLER_RESOURCE_ROOT;
}

inline std::string StagePiecePath(const std::string& name)
{
    return StageResourceRoot() + "/resource/sp/map0/" + name + ".mdl";
}
