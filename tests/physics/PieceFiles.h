#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "model/ModelData.h"
#include "model/ModelWriter.h"
#include "tests/physics/PhysicsFixtures.h"

// Collision pieces written as model files into a folder of their own, removed with it.
class PieceFiles {
public:
    PieceFiles()
    {
        static std::atomic<int> counter{0};
        folder = std::filesystem::temp_directory_path() /
                 ("brawler-physics-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(folder);
    }
    ~PieceFiles()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    PieceFiles(const PieceFiles&) = delete;
    PieceFiles& operator=(const PieceFiles&) = delete;

    std::string Path(const std::string& name) const { return (folder / name).string(); }

    // Writes the polygons, each a list of corners with its response mode; every corner is a
    // model vertex of its own, so shared corners meet only by their coordinates.
    std::string Write(const std::string& name, const std::vector<std::pair<std::vector<Vec3>, std::int32_t>>& polygons)
    {
        ModelData data;
        for (const auto& [corners, response] : polygons) {
            std::vector<std::int32_t> indices;
            for (const Vec3& corner : corners)
                indices.push_back(data.AddVertex(corner[0], corner[1], corner[2]));
            data.polygons.push_back(PolygonData{});
            data.polygons.back().corners = indices;
            data.polygons.back().responseMode = response;
        }
        const std::string path = Path(name);
        if (!ModelWriter().Write(data, path.c_str()))
            ADD_FAILURE() << "could not write " << path;
        return path;
    }

private:
    std::filesystem::path folder;
};
