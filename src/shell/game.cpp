/*
 * Sets up a run of the game and finds the directories it works with. Create obtains a preference
 * store, then Init builds the engine on it and loads the list of scenes; a failure in either gives
 * null and an error text. Start then loads the first scene, and Quit shuts the engine down and
 * saves the preferences.
 */
#include "shell/game.h"

#include <unistd.h>
#include <cstdlib>

#include "platform/store/sqlite_preference_store.h"
#include "shell/game_types.h"
#include "shell/level_manager.h"
#include "shell/level_system.h"

#ifndef AMPFIELD_SOURCE_ASSETS
#define AMPFIELD_SOURCE_ASSETS ""
#endif

namespace {

constexpr const char* kProgressFile = "progress.db";
constexpr const char* kSharedScene = "MainScene";

// Statics of the shell that a run starts afresh.
void ResetRunStatics() {
  Rodizirezar::Core::LevelManager::PauseInitialisationDueToPreloading = true;
  Rodizirezar::Core::LevelSystem::IsLevelLoad = false;
}

}  // namespace

std::unique_ptr<Game> Game::Create(const Options& options, std::string* error) {
  std::unique_ptr<Game> game(new Game());
  std::string openError;
  auto store = platform::SqlitePreferenceStore::Open(options.dataDir / kProgressFile, &openError);
  if (!store) {
    if (error) *error = openError;
    return nullptr;
  }
  // Taken before the move, which leaves the local pointer null. The rest of the class uses _prefs,
  // whoever owns the store.
  game->_prefs = store.get();
  game->_ownedPrefs = std::move(store);
  if (!game->Init(options.assets, error)) return nullptr;
  return game;
}

std::unique_ptr<Game> Game::Create(const std::filesystem::path& assets,
                                   platform::PreferenceStore& prefs, std::string* error) {
  std::unique_ptr<Game> game(new Game());
  // The caller keeps ownership, so the store must outlive the returned game.
  game->_prefs = &prefs;
  if (!game->Init(assets, error)) return nullptr;
  return game;
}

bool Game::Init(const std::filesystem::path& assets, std::string* error) {
  RegisterGameTypes(_registry);
  _engine = std::make_unique<platform::Engine>(*_prefs);
  auto& library = _engine->System<platform::AssetLibrary>();
  library.Configure(assets, &_registry);
  // Only a data error becomes a false result; other exceptions pass on to the caller of Create.
  try {
    _engine->Scenes().SetBuildList(library.BuildList());
  } catch (const platform::DataError& e) {
    if (error) *error = e.what();
    return false;
  }
  _engine->Scenes().SetSharedScene(kSharedScene);
  return true;
}

Game::~Game() {
  _engine.reset();  // scenes close before the store they write to
}

void Game::Start() {
  ResetRunStatics();
  _engine->Scenes().LoadSceneAsync(0);
}

void Game::Quit() {
  // The engine quits first, so that preferences written while it does so are included in the save.
  _engine->Quit();
  _prefs->Save();
}

std::optional<std::filesystem::path> Game::FindDefaultAssets() {
  auto isAssets = [](const std::filesystem::path& p) {
    std::error_code ec;
    // The overload with an error code returns false for an unreadable path instead of throwing.
    return std::filesystem::exists(p / "scenes" / "build_list.json", ec);
  };
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // For a program in /opt/game/bin this tries /opt/game/bin/assets, /opt/game/assets,
    // /opt/assets and /assets, so the nearest directory wins.
    for (std::filesystem::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      if (isAssets(dir / "assets")) return dir / "assets";
      // The parent of the root is the root itself, so the loop would not end without this.
      if (dir == dir.root_path()) break;
    }
  }
  const std::filesystem::path source = AMPFIELD_SOURCE_ASSETS;
  if (!source.empty() && isAssets(source)) return source;
  return std::nullopt;
}

std::filesystem::path Game::DefaultDataDir() {
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "ampfield";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "ampfield";
  return std::filesystem::current_path() / "ampfield-data";
}
