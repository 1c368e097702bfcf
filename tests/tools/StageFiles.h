#pragma once

#include <string>
#include <vector>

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

// The six sub-cell lists of cell 0, in test order.
inline const std::vector<std::vector<std::string>>& StageSubCellLists()
{
    static const std::vector<std::vector<std::string>> lists = {
        {"sp00_l", "sp00_a1", "sp00_a2", "sp00_s"},
        {"sp00_l", "sp01_a1", "sp00_a1", "sp00_a2", "sp02_a1", "sp05_a1", "sp01_s"},
        {"sp02_l", "sp02_a1", "sp01_a1", "sp00_a1", "sp02_s"},
        {"sp02_l", "sp03_l", "sp03_a1", "sp01_a2", "sp01_a3", "sp01_a4", "sp02_a2", "sp05_a2", "sp03_s"},
        {"sp03_l", "sp04_a1", "sp04_a2", "sp01_a3", "sp01_a4", "sp02_a2", "sp03_a1", "sp05_a1", "sp05_a3", "sp04_s"},
        {"sp05_a1", "sp05_a2", "sp05_a3", "sp05_s"},
    };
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
