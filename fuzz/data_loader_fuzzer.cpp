// The data loader: one file of the data folder (a scene, the build list, a template or a settings
// asset) is replaced by the input, then the game is created over saved progress of a busy farm
// (every station built, drivers on their way) and played for some seconds of game time as the
// headless runner plays: the player carries batteries to the storage and serves at the register,
// cars charge and queue.
//
// Input: the file's path inside the data folder, a newline, then the file's new content, e.g.
//   templates/SolarField.json\n{ "name": ... }
// Inputs naming no file of the data folder are skipped.
//
// Besides the sanitizers' findings, a run stopped by bad data before the level is playing must
// leave the saved progress as it was: every key of progress.db reads back as before the run.

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "app/boot/game.h"
#include "app/headless/script.h"
#include "app/headless/script_runner.h"
#include "app/headless/state_dump.h"
#include "fuzz_support.h"
#include "platform/store/sqlite_preference_store.h"
#include "support/tutorial_done.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;

// What each input plays once the game has started; a line that fails ends the play.
constexpr const char* kPlay =
    "wait-until levelState == Playing 3\n"
    "walk-to SolarField1 8\n"
    "wait 2\n"
    "walk-to Storage 8\n"
    "wait 1\n"
    "walk-to CashRegister 8\n"
    "wait 10\n";

struct World {
  fs::path assets;                           // the scratch copy the inputs write into
  fs::path data;                             // the data folder of each run
  std::map<std::string, std::string> files;  // each data file's path and original content
  std::string progress;                      // progress.db each run starts from
  std::map<std::string, platform::PreferenceStore::Value> saved;  // its keys
  std::vector<script::Line> play;
};
World* g_world = nullptr;

std::map<std::string, platform::PreferenceStore::Value> SavedKeys(const fs::path& file) {
  auto store = platform::SqlitePreferenceStore::Open(file);
  if (!store) fuzz::Broken("the progress a run left cannot be opened: " + store.Error());
  return store.Value()->Entries();
}

std::vector<script::Line> ParseScript(std::istream& in, const std::string& name) {
  auto parsed = script::Parse(in);
  if (!parsed) fuzz::Broken("the script " + name + " does not parse: " + parsed.Error());
  return std::move(parsed).Value();
}

enum class Outcome { Rejected, RejectedWhilePlaying, Played };

// Plays the script on the data folder as it is now, ending as the program does: saving on a
// run that was not stopped by bad data.
Outcome Play(World& world, const std::vector<script::Line>& lines) {
  auto created = Game::Create(Game::Options{world.assets, world.data});
  if (!created) return Outcome::Rejected;
  Game& game = *created.Value();
  game.Start();
  // A failing line is no finding: bad data may well keep the player from the register.
  const platform::Status played = ScriptRunner(game, "play", kFrame).Run(lines);
  if (std::getenv("AMPFIELD_FUZZ_LOG"))
    std::fprintf(stderr, "fuzz: played %s; the state: %s\n",
                 played ? "every line" : played.Error().c_str(), DumpState(game).dump().c_str());
  if (game.FatalError()) {
    const bool playing = DumpState(game)["levelState"] != "NotPlaying";
    return playing ? Outcome::RejectedWhilePlaying : Outcome::Rejected;
  }
  game.Quit();
  return Outcome::Played;
}

fs::path SourceFolder() {
  if (const char* dir = std::getenv("AMPFIELD_FUZZ_SOURCE")) return dir;
  return AMPFIELD_SOURCE_DIR;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  static World world;
  const fs::path scratch = fuzz::ScratchFolder("data-loader");
  world.assets = scratch / "assets";
  world.data = scratch / "data";
  fs::copy(SourceFolder() / "assets", world.assets, fs::copy_options::recursive);
  for (const auto& entry : fs::recursive_directory_iterator(world.assets))
    if (entry.is_regular_file())
      world.files[fs::relative(entry.path(), world.assets).generic_string()] =
          fuzz::ReadFile(entry.path());
  std::istringstream play(kPlay);
  world.play = ParseScript(play, "of each input");

  // The busy farm, played once from a fresh start with the guidance done: the progress every
  // input starts from.
  {
    fs::create_directories(world.data);
    auto store = platform::SqlitePreferenceStore::Open(world.data / "progress.db");
    if (!store) fuzz::Broken("cannot start the progress: " + store.Error());
    test_support::SeedTutorialDone(*store.Value());
    if (!store.Value()->Commit()) fuzz::Broken("cannot save the progress's first values");
  }
  const fs::path busyScript = SourceFolder() / "tests/support/busy_farm.script";
  std::ifstream busy(busyScript);
  if (!busy) fuzz::Broken("cannot read " + busyScript.string());
  if (Play(world, ParseScript(busy, busyScript.string())) != Outcome::Played)
    fuzz::Broken("the game does not play " + busyScript.string());
  world.progress = fuzz::ReadFile(world.data / "progress.db");
  world.saved = SavedKeys(world.data / "progress.db");
  g_world = &world;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  World& world = *g_world;
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  const std::size_t newline = input.find('\n');
  if (newline == std::string_view::npos) return -1;
  const std::string name(input.substr(0, newline));
  const auto original = world.files.find(name);
  if (original == world.files.end()) return -1;  // not a data file: kept out of the corpus

  fuzz::WriteFile(world.assets / name, input.substr(newline + 1));
  fuzz::WriteFile(world.data / "progress.db", world.progress);
  const Outcome outcome = Play(world, world.play);
  fuzz::WriteFile(world.assets / name, original->second);

  if (outcome == Outcome::Rejected && SavedKeys(world.data / "progress.db") != world.saved)
    fuzz::Broken("data rejected in " + name + " changed the saved progress");
  return 0;
}
