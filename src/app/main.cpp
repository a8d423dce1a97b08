// The ampfield program: the game in a window, or headless with a fixed frame time.

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <fstream>

#include "app/script.h"
#include "app/script_runner.h"
#include "app/state_dump.h"
#if AMPFIELD_WITH_WINDOW
#include "app/window/game_window.h"
#endif
#include "shell/game.h"

namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;

volatile std::sig_atomic_t g_stopRequested = 0;
void RequestStop(int) { g_stopRequested = 1; }

int Fail(const std::string& message, int status = 1) {
  std::fprintf(stderr, "ampfield: %s\n", message.c_str());
  return status;
}

// Quits the game (which saves) and writes the state dump when one is asked for: the state as it
// was when play stopped, with the store as the quit left it.
bool QuitAndDump(Game& game, const std::string& dumpState) {
  nlohmann::json state = DumpState(game);
  game.Quit();
  state["prefs"] = DumpPrefs(game.prefs());
  if (dumpState.empty() || WriteStateFile(state, dumpState)) return true;
  Fail("cannot write the state dump to " + dumpState);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Ampfield: an idle energy farm"};
  bool headless = false;
  double seconds = -1.0;
  std::string dataDir, dumpState, assets, scriptFile;
  cli.add_flag("--headless", headless, "run without a window, with a fixed frame time of 1/60 s");
  cli.add_option("--seconds", seconds, "run until this much game time has passed, then exit")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--data-dir", dataDir,
                 "folder of the saved progress (default: the per-user data folder)");
  cli.add_option("--dump-state", dumpState,
                 "at exit, write the state as JSON to this file (- for standard output)");
  cli.add_option("--assets", assets, "the data folder with scenes, templates and settings");
  cli.add_option("--script", scriptFile, "play this input script (headless), then exit");
#if AMPFIELD_WITH_WINDOW
  WindowOptions windowOptions;
  std::string screenshot;
  auto* screenshotOption =
      cli.add_option("--screenshot", screenshot,
                     "draw the frame at --at seconds of game time into this PNG file, then exit");
  cli.add_option("--at", windowOptions.screenshotAt,
                 "game time of the --screenshot picture in seconds (default 2)")
      ->check(CLI::NonNegativeNumber)
      ->needs(screenshotOption);
  screenshotOption->excludes("--headless");
#endif
  CLI11_PARSE(cli, argc, argv);

  Game::Options options;
  if (!assets.empty()) {
    options.assets = assets;
  } else if (auto found = Game::FindDefaultAssets()) {
    options.assets = *found;
  } else {
    return Fail("the data folder (assets/) was not found; name it with --assets DIR", 2);
  }
  options.dataDir = dataDir.empty() ? Game::DefaultDataDir() : std::filesystem::path(dataDir);

  std::optional<std::vector<script::Line>> lines;
  if (!scriptFile.empty()) {
    std::ifstream in(scriptFile);
    if (!in) return Fail("cannot read the script " + scriptFile, 2);
    auto parsed = script::Parse(in);
    if (!parsed) return Fail("script " + scriptFile + ":" + parsed.Error(), 2);
    lines = std::move(parsed).Value();
  }

  if (!headless) {
#if AMPFIELD_WITH_WINDOW
    windowOptions.seconds = seconds;
    windowOptions.finish = [&dumpState](Game& game) { return QuitAndDump(game, dumpState); };
    windowOptions.screenshot = screenshot;
    if (lines)
      windowOptions.prepare = [&](Game& game) {
        return ScriptRunner(game, scriptFile, kHeadlessFrame).Run(*lines);
      };
    return RunWindow(options, windowOptions);
#else
    return Fail("this build has no game window; run it with --headless", 2);
#endif
  }

  auto created = Game::Create(options);
  if (!created) return Fail(created.Error());
  auto& game = created.Value();
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  game->Start();

  if (lines) {
    ScriptRunner runner(*game, scriptFile, kHeadlessFrame);
    if (platform::Status played = runner.Run(*lines); !played) {
      game->Quit();
      return Fail(played.Error(), 3);
    }
  }
  // Without --seconds a plain headless run goes on until it is interrupted; a script ends it.
  const bool untilStopped = seconds < 0 && !lines;
  while (!g_stopRequested && !game->fatalError() &&
         (untilStopped || game->engine().Time().gameTime + kHeadlessFrame / 2 < seconds))
    game->Step(kHeadlessFrame);
  if (game->fatalError()) return Fail(*game->fatalError());

  return QuitAndDump(*game, dumpState) ? 0 : 1;
}
