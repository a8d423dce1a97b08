// The ampfield program: the game in a window, or headless with a fixed frame time.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/state_dump.h"
#include "platform/log.h"
#include "shell/game.h"

namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;

bool WriteDump(const nlohmann::json& state, const std::string& target) {
  const std::string text = state.dump(2) + "\n";
  if (target == "-") {
    std::cout << text;
    return true;
  }
  std::ofstream out(target);
  out << text;
  if (!out) {
    std::fprintf(stderr, "ampfield: cannot write the state dump to %s\n", target.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Ampfield: an idle energy farm"};
  bool headless = false;
  double seconds = -1.0;
  std::string dataDir, dumpState, assets;
  cli.add_flag("--headless", headless, "run without a window, with a fixed frame time of 1/60 s");
  cli.add_option("--seconds", seconds, "run this many seconds of game time, then exit")->check(CLI::NonNegativeNumber);
  cli.add_option("--data-dir", dataDir, "folder of the saved progress (default: the per-user data folder)");
  cli.add_option("--dump-state", dumpState, "at exit, write the state as JSON to this file (- for standard output)");
  cli.add_option("--assets", assets, "the data folder with scenes, templates and settings");
  CLI11_PARSE(cli, argc, argv);

  Game::Options options;
  if (!assets.empty()) {
    options.assets = assets;
  } else if (auto found = Game::FindDefaultAssets()) {
    options.assets = *found;
  } else {
    std::fprintf(stderr, "ampfield: the data folder (assets/) was not found; name it with --assets DIR\n");
    return 2;
  }
  options.dataDir = dataDir.empty() ? Game::DefaultDataDir() : std::filesystem::path(dataDir);

  if (!headless) {
    std::fprintf(stderr, "ampfield: this build has no game window yet; run it with --headless\n");
    return 2;
  }

  std::string error;
  auto game = Game::Create(options, &error);
  if (!game) {
    std::fprintf(stderr, "ampfield: %s\n", error.c_str());
    return 1;
  }
  game->Start();
  const long frames = seconds < 0 ? -1 : static_cast<long>(seconds / kHeadlessFrame + 0.5);
  for (long frame = 0; frames < 0 || frame < frames; ++frame) {
    game->Step(kHeadlessFrame);
    if (game->fatalError()) break;
  }
  if (game->fatalError()) {
    std::fprintf(stderr, "ampfield: %s\n", game->fatalError()->c_str());
    return 1;
  }
  // The state as it was when play stopped, with the store as the quit left it.
  nlohmann::json state = DumpState(*game);
  game->Quit();
  state["prefs"] = DumpPrefs(game->prefs());
  if (!dumpState.empty() && !WriteDump(state, dumpState)) return 1;
  return 0;
}
