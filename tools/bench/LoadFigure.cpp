#include "tools/bench/LoadFigure.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <vector>

#include "app/facade/EngineFacade.h"
#include "app/facade/ModelFacade.h"
#include "model/LocalPath.h"
#include "model/Model.h"
#include "model/ModelLoader.h"
#include "physics/LadderCollider.h"
#include "physics/MeshCollider.h"
#include "render/ModelToolkit.h"
#include "tools/bench/Stopwatch.h"

namespace bench {

namespace {

// The models the mission loads, the doors with them.
constexpr const char* ModelFiles[] = {
    "resource\\model\\Map1.mdl",    "resource\\model\\Corvane.mdl", "resource\\model\\Tessick.mdl",
    "resource\\model\\Ulgrim.mdl",  "resource\\model\\Opening.mdl", "resource\\model\\Scene1.mdl",
    "resource\\model\\Door1.mdl",   "resource\\model\\Door2.mdl",
};

// The stage's collision pieces; ladders name the sub-cells above and below them.
struct StagePiece {
    const char* file;
    std::int32_t mode;
    std::int32_t subCell;
    std::int32_t above = -1;  // -1: a mesh piece
    std::int32_t below = -1;
};
constexpr StagePiece StagePieces[] = {
    {"resource\\sp\\map0\\sp00_l.mdl", 0, 0, 1, 0},  {"resource\\sp\\map0\\sp00_a1.mdl", 1, 0},
    {"resource\\sp\\map0\\sp00_a2.mdl", 1, 0},       {"resource\\sp\\map0\\sp00_s.mdl", 0, 0},
    {"resource\\sp\\map0\\sp01_a1.mdl", 1, 1},       {"resource\\sp\\map0\\sp01_a2.mdl", 1, 1},
    {"resource\\sp\\map0\\sp01_a3.mdl", 1, 1},       {"resource\\sp\\map0\\sp01_a4.mdl", 1, 1},
    {"resource\\sp\\map0\\sp01_s.mdl", 0, 1},        {"resource\\sp\\map0\\sp02_l.mdl", 0, 2, 3, 2},
    {"resource\\sp\\map0\\sp02_a1.mdl", 1, 2},       {"resource\\sp\\map0\\sp02_a2.mdl", 1, 2},
    {"resource\\sp\\map0\\sp02_s.mdl", 0, 2},        {"resource\\sp\\map0\\sp03_l.mdl", 0, 3, 4, 3},
    {"resource\\sp\\map0\\sp03_a1.mdl", 1, 3},       {"resource\\sp\\map0\\sp03_s.mdl", 0, 3},
    {"resource\\sp\\map0\\sp04_a1.mdl", 1, 4},       {"resource\\sp\\map0\\sp04_a2.mdl", 1, 4},
    {"resource\\sp\\map0\\sp04_s.mdl", 0, 4},        {"resource\\sp\\map0\\sp05_a1.mdl", 1, 5},
    {"resource\\sp\\map0\\sp05_a2.mdl", 1, 5},       {"resource\\sp\\map0\\sp05_a3.mdl", 1, 5},
    {"resource\\sp\\map0\\sp05_s.mdl", 0, 5},
};

std::vector<const char*> AllFiles()
{
    std::vector<const char*> files(std::begin(ModelFiles), std::end(ModelFiles));
    for (const StagePiece& piece : StagePieces)
        files.push_back(piece.file);
    return files;
}

// Reads every file whole into memory; false when one cannot be read.
bool ReadAll(std::vector<std::vector<char>>& contents)
{
    contents.clear();
    for (const char* file : AllFiles()) {
        std::FILE* stream = std::fopen(LocalPath(file).c_str(), "rb");
        if (!stream)
            return false;
        std::vector<char> bytes;
        char block[65536];
        std::size_t got = 0;
        while ((got = std::fread(block, 1, sizeof block, stream)) > 0)
            bytes.insert(bytes.end(), block, block + got);
        std::fclose(stream);
        contents.push_back(std::move(bytes));
    }
    return true;
}

// Loads every model and piece as the mission does, then frees them (untimed).
double LoadAllMilliseconds()
{
    ModelToolkit* toolkit = EngineFacade::Instance()->GetModelToolkit();
    ModelReader* loader = ModelFacade::Instance()->GetModelLoader();
    if (!toolkit || !loader)
        throw std::runtime_error("no model toolkit or loader");
    std::vector<Model*> models;
    std::vector<Collider*> colliders;
    Stopwatch watch;
    for (const char* file : ModelFiles)
        models.push_back(loader->Load(file));
    for (const StagePiece& piece : StagePieces) {
        if (piece.above < 0)
            colliders.push_back(toolkit->LoadMeshCollider(piece.file, piece.mode, 0, nullptr, 0, piece.subCell));
        else
            colliders.push_back(toolkit->LoadLadderCollider(piece.file, piece.mode, 0, nullptr, 0, piece.subCell, 0,
                                                            piece.above, 0, piece.below));
    }
    const double elapsed = watch.Milliseconds();
    for (Model* model : models)
        toolkit->ReleaseModel(model);
    for (Collider* collider : colliders)
        EngineFacade::Instance()->Destroy(collider);
    return elapsed;
}

}  // namespace

Row MeasureLoad(const Options& options)
{
    Row row;
    row.name = "load";
    row.goal = "<= 2x";
    std::vector<std::vector<char>> contents;
    if (!ReadAll(contents)) {
        row.note = "the resource set is incomplete (build the resources target)";
        return row;
    }
    std::size_t bytes = 0;
    for (const auto& file : contents)
        bytes += file.size();

    // Rounds alternate the two so that both see the same machine.
    const int rounds = options.quick ? 2 : 15;
    std::vector<double> loads, reads;
    try {
        for (int round = 0; round < rounds; ++round) {
            loads.push_back(LoadAllMilliseconds());
            Stopwatch watch;
            ReadAll(contents);
            reads.push_back(watch.Milliseconds());
        }
    } catch (const std::exception& error) {
        row.note = std::string("loading failed: ") + error.what();
        return row;
    } catch (...) {
        row.note = "loading failed";
        return row;
    }
    const double load = Median(loads);
    const double read = Median(reads);
    row.figure = FormatValue(load, "ms");
    row.baseline = FormatLabelled(read, "ms", "read");
    row.ratio = Ratio(load, read);
    row.met = Meets(row.ratio, {Goal::Compare::AtMost, 2.0});
    row.note = std::to_string(contents.size()) + " files, " + std::to_string(bytes / 1024) + " KiB";
    return row;
}

}  // namespace bench
