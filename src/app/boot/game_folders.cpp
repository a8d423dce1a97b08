/*
 * Finds the folders and the font the game works with. Each lookup tries its candidates in a fixed
 * order and takes the first that fits.
 */
#include "app/boot/game_folders.h"

#include <system_error>

#include "platform/os/folders.h"

#ifndef AMPFIELD_SOURCE_ASSETS
// The build may define this path; left empty, it switches off the source tree fallback.
#define AMPFIELD_SOURCE_ASSETS ""
#endif

namespace {

constexpr const char* kApplication = "ampfield";

// The build list marks a folder as game data. With the error code, a folder that cannot be read
// counts as a no instead of throwing.
bool IsAssets(const std::filesystem::path& folder) {
  std::error_code ec;
  return std::filesystem::exists(folder / "scenes" / "build_list.json", ec);
}

}  // namespace

std::optional<std::filesystem::path> FindDefaultAssets() {
  if (const auto exe = platform::ExecutablePath()) {
    // For /opt/game/bin/ampfield this tries assets in /opt/game/bin, /opt/game, /opt and /.
    for (std::filesystem::path dir = exe->parent_path(); !dir.empty(); dir = dir.parent_path()) {
      if (IsAssets(dir / "assets")) return dir / "assets";
      // The parent of a root is the root itself, so without this the loop would not end.
      if (dir == dir.root_path()) break;
    }
  }
  const std::filesystem::path source = AMPFIELD_SOURCE_ASSETS;
  if (!source.empty() && IsAssets(source)) return source;
  return std::nullopt;
}

std::filesystem::path DefaultDataDir() {
  if (auto folder = platform::UserDataFolder(kApplication)) return *folder;
  return std::filesystem::current_path() / "ampfield-data";
}

std::filesystem::path FindInterfaceFont(const std::filesystem::path& assets) {
  const std::filesystem::path candidates[] = {
      assets / "fonts" / "Interface.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
  };
  std::error_code ec;
  for (const auto& path : candidates)
    if (std::filesystem::is_regular_file(path, ec)) return path;
  return {};
}
