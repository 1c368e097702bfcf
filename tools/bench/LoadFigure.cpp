/*
 * Times the mission's full set of loads against plain reads of the same files, and judges the
 * ratio of the two medians. MeasureLoad first reads everything once to prove that the files are
 * there, then alternates a timed load with a timed read. Both sides take their file names from the
 * same mission tables, so the work compared stays matched when those tables change. Loading needs
 * the engine and model facades to supply a toolkit and a loader, otherwise the row carries the
 * failure as its note.
 */
#include "tools/bench/LoadFigure.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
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

// Must name the same files that LoadAllMilliseconds loads, since the ratio compares the two sets.
std::vector<const char*> AllFiles()
{
    std::vector<const char*> files = ModelFiles();
    for (const StagePiece& piece : StagePieces())
        files.push_back(piece.file);
    return files;
}

// Reads every file whole into a block of its own size, as a loader that takes a file's bytes
// would; false when one cannot be read.
bool ReadAll(std::vector<std::unique_ptr<char[]>>& contents, std::size_t& bytes)
{
    // Starting from empty lets the same vector be passed every round; after a success it holds one
    // block per file.
    contents.clear();
    bytes = 0;
    for (const char* file : AllFiles()) {
        const std::string local = LocalPath(file);
        std::error_code error;
        // The error_code form reports a missing file through error instead of throwing, and the
        // open is then skipped.
        const std::uintmax_t size = std::filesystem::file_size(local, error);
        std::FILE* stream = error ? nullptr : std::fopen(local.c_str(), "rb");
        if (!stream)
            return false;
        // An empty file still gets a one-byte block; fread then returns 0, which equals its size,
        // so it counts as read.
        contents.emplace_back(new char[size > 0 ? size : 1]);
        const std::size_t got = std::fread(contents.back().get(), 1, size, stream);
        std::fclose(stream);
        if (got != size)
            return false;
        bytes += size;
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
    // Started after the toolkit and loader are fetched, so only the loads themselves are timed.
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
    // Taken before anything is released. Models go back through the toolkit and colliders through
    // the engine facade, so the two lists are kept apart.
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
    std::vector<std::unique_ptr<char[]>> contents;
    std::size_t bytes = 0;
    // Besides checking the files, this untimed pass reads each one before the first timed load, so
    // that load is less likely to pay for a cold file cache.
    if (!ReadAll(contents, bytes)) {
        row.note = "the resource set is incomplete (build the resources target)";
        return row;
    }

    // Rounds alternate the two so that both see the same machine.
    const int rounds = options.quick ? 2 : 15;
    std::vector<double> loads, reads;
    try {
        for (int round = 0; round < rounds; ++round) {
            loads.push_back(LoadAllMilliseconds());
            // The previous round's blocks are freed before the watch starts, which leaves
            // ReadAll's own clear with nothing to free inside the timed span.
            contents.clear();
            Stopwatch watch;
            ReadAll(contents, bytes);
            reads.push_back(watch.Milliseconds());
        }
    } catch (...) {
        row.note = "loading failed: " + Describe(std::current_exception());
        return row;
    }
    // Medians keep one disturbed round from moving the result. With a load of 30 ms and a read of
    // 20 ms the ratio is 1.5, which meets the goal of at most 2.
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
