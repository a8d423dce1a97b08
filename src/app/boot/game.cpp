/*
 * Builds a game from its data folder and a progress store, then starts and ends its run. Both
 * forms of Create choose a store and share Init, which registers types and state, makes the engine
 * and reads the build list. Start then resets the statics and loads the first scene, and Quit ends
 * the engine before saving.
 */
#include "app/boot/game.h"

#include "app/boot/game_folders.h"
#include "app/boot/game_state.h"
#include "app/boot/game_types.h"
#include "app/boot/start_up_scenes.h"
#include "platform/core/log.h"
#include "platform/data/data_error.h"
#include "platform/standard_systems.h"
#ifdef __EMSCRIPTEN__
#include "app/web/browser_progress.h"
#else
#include "platform/store/sqlite_preference_store.h"
#endif
#include "platform/view/text_metrics.h"
#include "shell/ads_manager.h"
#include "shell/analytics_adapter.h"
#include "shell/analytics_service.h"
#include "shell/game_settings_provider.h"
#include "shell/level_manager.h"
#include "shell/level_system.h"

namespace {

#ifndef __EMSCRIPTEN__
constexpr const char* kProgressFile = "progress.db";
#endif
constexpr const char* kSharedScene = "MainScene";

// Statics of the shell that a run starts afresh.
void ResetRunStatics(const std::string& levelScene) {
  // These outlive a Game object, so a second run in the same process would otherwise begin with
  // the first one's values. An empty levelScene also clears an earlier override.
  Rodizirezar::Core::LevelManager::PauseInitialisationDueToPreloading = true;
  Rodizirezar::Core::LevelSystem::IsLevelLoad = false;
  Rodizirezar::Core::LevelSystem::levelSceneOverride = levelScene;
  Rodizirezar::Core::AdsManager::ResetStatics();
  Rodizirezar::Core::AnalyticsAdapter::ResetStatics();
  Rodizirezar::Core::AnalyticsService::ResetStatics();
  Rodizirezar::Core::GameSettingsProvider::ResetStatics();
}

}  // namespace

platform::Result<std::unique_ptr<Game>> Game::Create(const Options& options) {
  // Checked before the store is opened, so a wrong level name ends here without touching the saved
  // progress.
  if (!options.levelScene.empty())
    if (platform::Status level = CheckLevelScene(options.assets, options.levelScene); !level)
      return platform::Fail(level.Error());
  std::unique_ptr<Game> game(new Game());
  game->_levelScene = options.levelScene;
#ifdef __EMSCRIPTEN__
  // The browser keeps the progress in its own storage, which the page has read already.
  auto store = OpenBrowserProgress();
#else
  auto store = platform::SqlitePreferenceStore::Open(options.dataDir / kProgressFile);
#endif
  if (!store) return platform::Fail(store.Error());
  game->_ownedPrefs = std::move(store).Value();
  game->_prefs = game->_ownedPrefs.get();
  if (platform::Status ready = game->Init(options.assets); !ready)
    return platform::Fail(ready.Error());
  // Applied only once Init has succeeded, so a failed start writes none of the given values.
  ApplyPrefs(*game->_prefs, options.prefs);
  return game;
}

platform::Result<std::unique_ptr<Game>> Game::Create(const std::filesystem::path& assets,
                                                     platform::PreferenceStore& prefs) {
  std::unique_ptr<Game> game(new Game());
  // The store stays the caller's and must outlive the game, which keeps only a pointer to it.
  game->_prefs = &prefs;
  if (platform::Status ready = game->Init(assets); !ready) return platform::Fail(ready.Error());
  return game;
}

platform::Status Game::Init(const std::filesystem::path& assets) {
  RegisterGameTypes(_registry);
  RegisterGameState(_state);
  // The engine comes first because the text metrics and the asset library used below are systems
  // inside it. A font that fails to load is only logged; a bad build list fails the start.
  _engine = std::make_unique<platform::Engine>(*_prefs, platform::AddStandardSystems);
  // Text is measured with the font the window draws it with, headless too.
  if (const auto font = FindInterfaceFont(assets); !font.empty())
    if (platform::Status loaded = _engine->System<platform::TextMetrics>().Load(font); !loaded)
      platform::LogWarning(loaded.Error());
  auto& library = _engine->System<platform::AssetLibrary>();
  library.Configure(assets, &_registry);
  try {
    _engine->Scenes().SetBuildList(library.BuildList());
  } catch (const platform::DataError& e) {
    return platform::Fail(e.what());
  }
  _engine->Scenes().SetSharedScene(kSharedScene);
  RequireStartUpServices(_engine->Scenes());
  return {};
}

platform::Status Game::CheckLevelScene(const std::filesystem::path& assets,
                                      const std::string& sceneName) {
  std::vector<std::string> names;
  try {
    names = platform::AssetLibrary::BuildListNames(assets);
  } catch (const platform::DataError& e) {
    return platform::Fail(e.what());
  }
  // The first scene of the build list is the preloader; it and the hub are no level.
  std::string levels;
  // With the list Boot, MainScene, A, B and the name C, the loop skips the first two and the
  // failure lists "A, B".
  for (std::size_t i = 1; i < names.size(); ++i) {
    if (names[i] == kSharedScene) continue;
    if (names[i] == sceneName) return {};
    levels += (levels.empty() ? "" : ", ") + names[i];
  }
  return platform::Fail("--level " + sceneName +
                        ": the build list has no level scene of that name (its level scenes: " +
                        levels + ")");
}

Game::~Game() {
  _engine.reset();  // scenes close before the store they write to
}

void Game::Start() {
  // Must come before the load, so that the scenes start from the reset statics and see the level
  // override.
  ResetRunStatics(_levelScene);
  _engine->Scenes().LoadSceneAsync(0);
}

bool Game::Quit() {
  // Goes before the commit so that what the quit callbacks write is saved too.
  _engine->Quit();
  return _prefs->Commit();
}
