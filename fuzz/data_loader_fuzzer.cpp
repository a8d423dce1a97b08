// The data loader: one file of the data folder (a scene, the build list, a template or a settings
// asset) is replaced by the input, then the game is created over saved progress, started and
// stepped for a few seconds of game time, as the headless runner does.
//
// Input: the file's path inside the data folder, a newline, then the file's new content, e.g.
//   templates/SolarField.json\n{ "name": ... }
// Inputs naming no file of the data folder are skipped.
//
// Besides the sanitizers' findings, a run that ends on bad data must leave the saved progress as
// it was: every key of progress.db reads back as before the run.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "app/boot/game.h"
#include "fuzz_support.h"
#include "platform/store/sqlite_preference_store.h"

namespace {

namespace fs = std::filesystem;

// Long enough for the preloader to hand over to the farm and the first cars to drive in.
constexpr double kPlaySeconds = 4.0;
constexpr double kFrame = 1.0 / 60.0;

struct World {
  fs::path assets;                           // the scratch copy the inputs write into
  fs::path data;                             // the data folder of each run
  std::map<std::string, std::string> files;  // each data file's path and original content
  std::string progress;                      // progress.db as a run over good data leaves it
  std::map<std::string, platform::PreferenceStore::Value> saved;  // its keys
};
World* g_world = nullptr;

std::map<std::string, platform::PreferenceStore::Value> SavedKeys(const fs::path& file) {
  auto store = platform::SqlitePreferenceStore::Open(file);
  if (!store) fuzz::Broken("the progress a run left cannot be opened: " + store.Error());
  return store.Value()->Entries();
}

// Plays the game over the data folder as it is now; false when it stopped on bad data.
bool Play(World& world) {
  auto created = Game::Create(Game::Options{world.assets, world.data});
  if (!created) return false;
  Game& game = *created.Value();
  game.Start();
  while (!game.FatalError() && game.Engine().Time().gameTime + kFrame / 2 < kPlaySeconds)
    game.Step(kFrame);
  if (game.FatalError()) return false;  // the program exits here without saving
  game.Quit();
  return true;
}

fs::path SourceAssets() {
  if (const char* dir = std::getenv("AMPFIELD_FUZZ_ASSETS")) return dir;
  return AMPFIELD_SOURCE_ASSETS;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  static World world;
  const fs::path scratch = fuzz::ScratchFolder("data-loader");
  world.assets = scratch / "assets";
  world.data = scratch / "data";
  fs::copy(SourceAssets(), world.assets, fs::copy_options::recursive);
  for (const auto& entry : fs::recursive_directory_iterator(world.assets))
    if (entry.is_regular_file())
      world.files[fs::relative(entry.path(), world.assets).generic_string()] =
          fuzz::ReadFile(entry.path());
  if (world.files.empty()) fuzz::Broken("no data files in " + SourceAssets().string());

  // Saved progress as good data leaves it after a first and a second run: the state every input
  // starts from, and the one a rejected input must leave.
  if (!Play(world) || !Play(world))
    fuzz::Broken("the game does not run on the data in " + SourceAssets().string());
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
  const bool played = Play(world);
  fuzz::WriteFile(world.assets / name, original->second);

  if (!played && SavedKeys(world.data / "progress.db") != world.saved)
    fuzz::Broken("data rejected in " + name + " changed the saved progress");
  return 0;
}
