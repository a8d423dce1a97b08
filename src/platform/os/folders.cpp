/*
 * Finds the running executable and the per-user data folder from what the system and the
 * environment report; it only computes paths and creates nothing on disk.
 */
#include "platform/os/folders.h"

#include <cstdlib>
#include <system_error>

namespace platform {

namespace {

// The value of an environment variable, or null when it is unset or empty.
const char* NonEmptyVariable(const char* name) {
  const char* value = std::getenv(name);
  // An empty XDG_DATA_HOME counts as unset, so UserDataFolder falls through to HOME.
  return value && *value ? value : nullptr;
}

}  // namespace

std::optional<std::filesystem::path> ExecutablePath() {
#if defined(__linux__)
  // With an error_code, read_symlink reports failure without throwing.
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && !exe.empty()) return exe;
#endif
  return std::nullopt;
}

std::optional<std::filesystem::path> UserDataFolder(std::string_view application) {
  if (const char* xdg = NonEmptyVariable("XDG_DATA_HOME"))
    return std::filesystem::path(xdg) / application;
  if (const char* home = NonEmptyVariable("HOME"))
    return std::filesystem::path(home) / ".local" / "share" / application;
  return std::nullopt;
}

}  // namespace platform
