/*
 * Gathers the game's registered state as JSON and writes it out as text. DumpState returns an
 * object keyed by top-level name even for a single key, so the same path works on a full or a
 * partial dump.
 */
#include "app/headless/state_dump.h"

#include <cstdio>
#include <fstream>

#include "app/boot/game.h"
#include "platform/data/engine_state.h"

bool WriteStateFile(const nlohmann::json& state, const std::string& target) {
  // Saved keys and texts are bytes from disk: bytes that are not UTF-8 show as U+FFFD.
  const std::string text =
      state.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  if (target == "-") {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    return true;
  }
  std::ofstream out(target);
  out << text;
  return static_cast<bool>(out);
}

nlohmann::json DumpPrefs(const platform::PreferenceStore& prefs) {
  return platform::PrefsState(prefs);
}

nlohmann::json DumpState(Game& game, std::string_view onlyKey) {
  if (onlyKey.empty()) return game.State().Write(game.Engine());
  nlohmann::json state = nlohmann::json::object();
  // A key that yields no value leaves the object empty, which a lookup by path then reports as
  // missing.
  if (auto value = game.State().Write(game.Engine(), onlyKey))
    state[std::string(onlyKey)] = std::move(*value);
  return state;
}
