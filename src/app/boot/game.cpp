#include "app/boot/game.h"

#include "app/boot/game_types.h"
#include "platform/store/sqlite_preference_store.h"
#include "shell/level_manager.h"
#include "shell/level_system.h"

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
  game->_prefs = store.get();
  game->_ownedPrefs = std::move(store);
  if (!game->Init(options.assets, error)) return nullptr;
  return game;
}

std::unique_ptr<Game> Game::Create(const std::filesystem::path& assets,
                                   platform::PreferenceStore& prefs, std::string* error) {
  std::unique_ptr<Game> game(new Game());
  game->_prefs = &prefs;
  if (!game->Init(assets, error)) return nullptr;
  return game;
}

bool Game::Init(const std::filesystem::path& assets, std::string* error) {
  RegisterGameTypes(_registry);
  _engine = std::make_unique<platform::Engine>(*_prefs);
  auto& library = _engine->System<platform::AssetLibrary>();
  library.Configure(assets, &_registry);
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
  _engine->Quit();
  _prefs->Save();
}
