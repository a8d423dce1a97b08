#pragma once

#include <filesystem>
#include <optional>

// The project's own data folder (scenes, templates, settings): an `assets/` beside the program
// or in a folder above it, else the source tree's that the program was built from.
std::optional<std::filesystem::path> FindDefaultAssets();

// Where saved progress lives unless the player names a folder: the per-user data folder, or a
// folder in the working directory when the system has none.
std::filesystem::path DefaultDataDir();

// The font the interface is drawn and measured with: the data folder's fonts/Interface.ttf, else
// DejaVu Sans Bold from the system; empty when there is none.
std::filesystem::path FindInterfaceFont(const std::filesystem::path& assets);
