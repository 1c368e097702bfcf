// The stage: its twenty-three collision pieces and the map's visible mesh.
#include <filesystem>
#include <stdexcept>
#include <string>

#include "model/ModelWriter.h"
#include "tools/resources/ResourceParts.h"
#include "tools/resources/StageCheck.h"
#include "tools/resources/StageMap.h"
#include "tools/resources/StagePieces.h"

namespace {

void WriteModel(const ModelData& data, const std::filesystem::path& file)
{
    // The writer reports failure by its return value; turning it into an exception lets main stop
    // the run and print the file's name.
    if (!ModelWriter().Write(data, file.string().c_str()))
        throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

void WriteStage(const std::filesystem::path& root)
{
    const std::filesystem::path pieces = root / "resource" / "sp" / "map0";
    const std::filesystem::path models = root / "resource" / "model";
    std::filesystem::create_directories(pieces);
    std::filesystem::create_directories(models);
    // Must stand before the first WriteModel and live past the last, since the writer takes its
    // record files from this scope's factory.
    StageScope scope;
    for (const StagePieceSpec& piece : StagePieceTable())
        WriteModel(BuildStagePiece(piece), pieces / (piece.name + ".mdl"));
    // The visible mesh goes to the model directory, apart from the collision pieces; ValidateStage
    // builds the same paths again, so both must change together.
    WriteModel(BuildStageMap(), models / "Map1.mdl");
}

void ValidateStage(const std::filesystem::path& root)
{
    // The scope in WriteStage has ended by now, so loading needs a new one.
    StageScope scope;
    for (const StagePieceSpec& piece : StagePieceTable())
        CheckStagePiece(piece, root / "resource" / "sp" / "map0" / (piece.name + ".mdl"));
    CheckStageMap(root / "resource" / "model" / "Map1.mdl");
}
