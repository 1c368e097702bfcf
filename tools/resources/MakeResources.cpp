// make-resources DIR: writes the game's resource tree under DIR/resource and checks it.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

#include "tools/resources/ResourceParts.h"

int main(int argc, char** argv)
{
    // The directory is the only argument; anything else prints the usage and exits with 2, while a
    // failed write or check exits with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-resources DIR\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    try {
        WriteStage(root);
        WriteCharacterModels(root);
        WriteSounds(root);
        WriteMusic(root);
        ValidateStage(root);
        ValidateCharacterModels(root);
        ValidateSounds(root);
        ValidateMusic(root);
        // Reached only when all eight calls have returned, as an exception from one jumps past it.
        std::ofstream(root / "resource" / ".complete") << "ok\n";
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make-resources: %s\n", error.what());
        return 1;
    }
    return 0;
}
