#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// The file of the running program, as the operating system knows it; none when it does not say.
std::optional<std::filesystem::path> ExecutablePath();

// The per-user folder where an application keeps its data: `$XDG_DATA_HOME/APPLICATION`, else
// `$HOME/.local/share/APPLICATION`; none when neither variable is set.
std::optional<std::filesystem::path> UserDataFolder(std::string_view application);

}  // namespace platform
