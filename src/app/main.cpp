// The ampfield program: the game in a window, or headless with a fixed frame time.

#include <csignal>
#include <cstdio>
#include <fstream>

#include "app/autoplay/autoplayer.h"
#include "app/boot/game.h"
#include "app/boot/game_folders.h"
#include "app/command_line.h"
#include "app/headless/script.h"
#include "app/headless/script_runner.h"
#include "app/headless/state_dump.h"
#include "platform/core/log.h"
#if AMPFIELD_WITH_WINDOW
#include "app/window/game_window.h"
#endif

namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;

// Exit statuses besides kRefusedStatus: a run that failed (bad data, a damaged save, progress
// that could not be saved), and a script line that failed.
constexpr int kFailedStatus = 1;
constexpr int kLineFailedStatus = 3;

// The signal that asked the run to stop (SIGINT, SIGTERM), or 0.
volatile std::sig_atomic_t g_stopRequested = 0;
void RequestStop(int signal) { g_stopRequested = signal; }

// The window takes Ctrl-C as a quit event of its own, and SDL installs its handlers only over
// the default ones. A stop asked for before the window opens ends the program as it would have.
void LeaveSignalsToTheWindow() {
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  if (g_stopRequested) std::raise(g_stopRequested);
}

int Fail(const std::string& message, int status = kFailedStatus) {
  std::fprintf(stderr, "ampfield: %s\n", message.c_str());
  return status;
}

// A run the game stopped on bad data: the engine logged what and where as it stopped, and the
// run ends without saving (see Game::FatalError).
int StoppedOnBadData() { return kFailedStatus; }

// Quits the game (which saves) and writes the state dump when one is asked for: the state as it
// was when play stopped, with the store as the quit left it.
// Fails when the progress could not be saved; the dump then lists what is not on disk.
bool QuitAndDump(Game& game, const std::string& dumpState) {
  nlohmann::json state = DumpState(game);
  const bool saved = game.Quit();
  state["prefs"] = DumpPrefs(game.Prefs());
  if (const std::vector<std::string> unsaved = game.Prefs().UnsavedKeys(); !unsaved.empty())
    state["unsaved"] = unsaved;
  if (!saved) Fail("the progress could not be saved (the log above says why)");
  if (!dumpState.empty() && !WriteStateFile(state, dumpState)) {
    Fail("cannot write the state dump to " + dumpState);
    return false;
  }
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything else: reading a long script or opening the game takes a while, and a stop
  // asked for meanwhile is to end the run like any other stop, not kill it undumped.
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  int exitStatus = 0;
  const std::optional<CommandLine> args = ParseCommandLine(argc, argv, &exitStatus);
  if (!args) return exitStatus;
  const std::string& dumpState = args->dumpState;
  const std::string& scriptFile = args->scriptFile;

  Game::Options options;
  if (!args->assets.empty()) {
    options.assets = args->assets;
  } else if (auto found = FindDefaultAssets()) {
    options.assets = *found;
  } else {
    return Fail("the data folder (assets/) was not found; name it with --assets DIR",
                kRefusedStatus);
  }
  for (const std::string& text : args->prefs) {
    auto assignment = ParsePrefAssignment(text);
    if (!assignment) return Fail(assignment.Error(), kRefusedStatus);
    options.prefs.push_back(std::move(assignment).Value());
  }
  if (!args->level.empty())
    if (platform::Status level = Game::CheckLevelScene(options.assets, args->level); !level)
      return Fail(level.Error(), kRefusedStatus);
  options.levelScene = args->level;
  options.dataDir = args->dataDir.empty() ? DefaultDataDir() : std::filesystem::path(args->dataDir);

  std::optional<std::vector<script::Line>> lines;
  if (!scriptFile.empty()) {
    std::ifstream in(scriptFile);
    if (!in) return Fail("cannot read the script " + scriptFile, kRefusedStatus);
    auto parsed = script::Parse(in);
    if (!parsed) return Fail("script " + scriptFile + ":" + parsed.Error(), kRefusedStatus);
    lines = std::move(parsed).Value();
  }

  const bool autoplay = args->autoplayMinutes >= 0.0;
  if (!args->headless && !autoplay) {
#if AMPFIELD_WITH_WINDOW
    LeaveSignalsToTheWindow();
    WindowOptions windowOptions;
    windowOptions.seconds = args->seconds;
    windowOptions.finish = [&dumpState](Game& game) { return QuitAndDump(game, dumpState); };
    windowOptions.screenshot = args->screenshot;
    if (args->screenshotAt) windowOptions.screenshotAt = *args->screenshotAt;
    windowOptions.logFrameTimes = args->frameTimes;
    if (lines)
      windowOptions.prepare = [&](Game& game) {
        return ScriptRunner(game, scriptFile, kHeadlessFrame).Run(*lines);
      };
    return RunWindow(options, windowOptions);
#else
    return Fail("this build has no game window; run it with --headless", kRefusedStatus);
#endif
  }

  auto created = Game::Create(options);
  if (!created) return Fail(created.Error());
  auto& game = created.Value();
  game->Start();
  platform::LogInfo("no sound: a headless run is silent");

  if (autoplay) {
    Autoplayer player(*game, *ParseAutoplayPolicy(args->autoplayPolicy));
    platform::Status played = player.Play(args->autoplayMinutes * 60.0, kHeadlessFrame,
                                          [] { return g_stopRequested != 0; });
    if (!played) return game->FatalError() ? StoppedOnBadData() : Fail(played.Error());
    if (!args->balanceReport.empty())
      if (platform::Status written =
              player.Report().Write(args->balanceReport, AutoplayPolicyName(player.Policy()));
          !written) {
        QuitAndDump(*game, dumpState);
        return Fail(written.Error());
      }
    return QuitAndDump(*game, dumpState) ? (g_stopRequested ? 128 + g_stopRequested : 0)
                                         : kFailedStatus;
  }

  if (lines) {
    ScriptRunner runner(*game, scriptFile, kHeadlessFrame, [] { return g_stopRequested != 0; });
    if (platform::Status played = runner.Run(*lines); !played) {
      if (game->FatalError()) return StoppedOnBadData();
      if (runner.StoppedEarly()) {
        // Interrupted mid-script: saved as at any other stop, with the shell's status for it.
        Fail("interrupted at " + played.Error());
        return QuitAndDump(*game, dumpState) ? 128 + g_stopRequested : kFailedStatus;
      }
      game->Quit();
      return Fail(played.Error(), kLineFailedStatus);
    }
  }
  // Without --seconds a plain headless run goes on until it is interrupted; a script ends it.
  const bool untilStopped = args->seconds < 0 && !lines;
  while (!g_stopRequested && !game->FatalError() &&
         (untilStopped || game->Engine().Time().gameTime + kHeadlessFrame / 2 < args->seconds))
    game->Step(kHeadlessFrame);
  if (game->FatalError()) return StoppedOnBadData();

  return QuitAndDump(*game, dumpState) ? 0 : kFailedStatus;
}
