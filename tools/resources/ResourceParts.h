#pragma once

#include <filesystem>

// Each writes its files under root/resource/ and throws std::runtime_error on failure.
void WriteStage(const std::filesystem::path& root);
void WriteCharacterModels(const std::filesystem::path& root);
void WriteSounds(const std::filesystem::path& root);
void WriteMusic(const std::filesystem::path& root);

// Each loads back what its writer wrote and throws std::runtime_error naming what failed.
void ValidateStage(const std::filesystem::path& root);
void ValidateCharacterModels(const std::filesystem::path& root);
void ValidateSounds(const std::filesystem::path& root);
void ValidateMusic(const std::filesystem::path& root);
