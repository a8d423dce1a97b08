#include "app/boot/game.h"

#include "app/boot/game_types.h"
#include "platform/standard_systems.h"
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

platform::Result<std::unique_ptr<Game>> Game::Create(const Options& options) {
  std::unique_ptr<Game> game(new Game());
  auto store = platform::SqlitePreferenceStore::Open(options.dataDir / kProgressFile);
  if (!store) return platform::Fail(store.Error());
  game->_ownedPrefs = std::move(store).Value();
  game->_prefs = game->_ownedPrefs.get();
  if (platform::Status ready = game->Init(options.assets); !ready)
    return platform::Fail(ready.Error());
  ApplyPrefs(*game->_prefs, options.prefs);
  return game;
}

platform::Result<std::unique_ptr<Game>> Game::Create(const std::filesystem::path& assets,
                                                     platform::PreferenceStore& prefs) {
  std::unique_ptr<Game> game(new Game());
  game->_prefs = &prefs;
  if (platform::Status ready = game->Init(assets); !ready) return platform::Fail(ready.Error());
  return game;
}

platform::Status Game::Init(const std::filesystem::path& assets) {
  RegisterGameTypes(_registry);
  _engine = std::make_unique<platform::Engine>(*_prefs, platform::AddStandardSystems);
  auto& library = _engine->System<platform::AssetLibrary>();
  library.Configure(assets, &_registry);
  try {
    _engine->Scenes().SetBuildList(library.BuildList());
  } catch (const platform::DataError& e) {
    return platform::Fail(e.what());
  }
  _engine->Scenes().SetSharedScene(kSharedScene);
  return {};
}

Game::~Game() {
  _engine.reset();  // scenes close before the store they write to
}

void Game::Start() {
  ResetRunStatics();
  _engine->Scenes().LoadSceneAsync(0);
}

bool Game::Quit() {
  _engine->Quit();
  return _prefs->Commit();
}
