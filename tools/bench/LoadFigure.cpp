#include "tools/bench/LoadFigure.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <vector>

#include "app/facade/EngineFacade.h"
#include "app/facade/ModelFacade.h"
#include "game/MissionTables.h"
#include "model/LocalPath.h"
#include "model/Model.h"
#include "model/ModelLoader.h"
#include "physics/LadderCollider.h"
#include "physics/MeshCollider.h"
#include "render/ModelToolkit.h"
#include "tools/bench/Failure.h"
#include "tools/bench/Stopwatch.h"

namespace bench {

namespace {

// The models the mission keeps, the two doors it loads on the way, then the stage's pieces.
std::vector<const char*> ModelFiles()
{
    std::vector<const char*> files;
    for (const ModelFile& model : MissionModels())
        files.push_back(model.file);
    files.push_back(FirstDoorFile);
    files.push_back(SecondDoorFile);
    return files;
}

std::vector<const char*> AllFiles()
{
    std::vector<const char*> files = ModelFiles();
    for (const StagePiece& piece : StagePieces())
        files.push_back(piece.file);
    return files;
}

// Reads every file whole into memory; false when one cannot be read.
bool ReadAll(std::vector<std::vector<char>>& contents)
{
    contents.resize(AllFiles().size());
    std::size_t at = 0;
    for (const char* file : AllFiles()) {
        std::FILE* stream = std::fopen(LocalPath(file).c_str(), "rb");
        if (!stream)
            return false;
        std::vector<char>& bytes = contents[at++];
        bytes.clear();
        char block[65536];
        std::size_t got = 0;
        while ((got = std::fread(block, 1, sizeof block, stream)) > 0)
            bytes.insert(bytes.end(), block, block + got);
        std::fclose(stream);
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
    for (const char* file : ModelFiles())
        models.push_back(loader->Load(file));
    for (const StagePiece& piece : StagePieces()) {
        if (piece.ladder)
            colliders.push_back(toolkit->LoadLadderCollider(piece.file, piece.mode, 0, nullptr, StageCell,
                                                            piece.subCell, piece.aboveCell, piece.aboveSubCell,
                                                            piece.belowCell, piece.belowSubCell));
        else
            colliders.push_back(
                toolkit->LoadMeshCollider(piece.file, piece.mode, 0, nullptr, StageCell, piece.subCell));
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
    } catch (...) {
        row.note = "loading failed: " + Describe(std::current_exception());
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
