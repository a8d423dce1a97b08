#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/boot/pref_assignment.h"
#include "platform/core/engine.h"
#include "platform/core/result.h"
#include "platform/data/asset_library.h"
#include "platform/data/state_registry.h"
#include "platform/data/type_registry.h"
#include "platform/store/preference_store.h"

// The whole game, boot to quit, independent of any front end: the saved progress, the data
// folder, the engine and the scenes. A front end steps it and shows it.
class Game {
 public:
  struct Options {
    std::filesystem::path assets;   // the data folder (scenes, templates, settings)
    std::filesystem::path dataDir;  // where saved progress lives
    std::vector<PrefAssignment> prefs;  // written into the saved progress before start-up
    std::string levelScene;  // when set, every level of the run is played on this scene
  };

  // Opens the saved progress and reads the build list. Fails with a message that says what and
  // where; saved progress is never touched then.
  static platform::Result<std::unique_ptr<Game>> Create(const Options& options);
  // The same over a store the caller owns (tests use an in-memory one).
  static platform::Result<std::unique_ptr<Game>> Create(const std::filesystem::path& assets,
                                                        platform::PreferenceStore& prefs);
  ~Game();

  // Whether the data folder's build list has a level scene of that name (not the preloader,
  // not the hub). Fails with a message that lists the level scenes there are.
  static platform::Status CheckLevelScene(const std::filesystem::path& assets,
                                          const std::string& sceneName);

  // Opens the preloader scene, which brings up the hub and the saved level.
  void Start();
  void Step(double frameSeconds) { _engine->Step(frameSeconds); }
  // Runs the quit callbacks and saves the progress; false when the save did not reach the disk.
  bool Quit();
  // Every key of the state dump and every happening the subsystems push.
  const platform::StateRegistry& State() const { return _state; }

  platform::Engine& Engine() { return *_engine; }
  platform::PreferenceStore& Prefs() { return *_prefs; }
  platform::AssetLibrary& Assets() { return _engine->System<platform::AssetLibrary>(); }
  // The bad data that stopped the game, if any. The engine logged it when it stopped, so a front
  // end does not print it again, and ends the run without Quit, so that nothing is saved: what
  // the run wrote came from data that was refused.
  const std::optional<std::string>& FatalError() const { return _engine->FatalError(); }

 private:
  Game() = default;
  platform::Status Init(const std::filesystem::path& assets);

  std::unique_ptr<platform::PreferenceStore> _ownedPrefs;
  platform::PreferenceStore* _prefs = nullptr;
  platform::TypeRegistry _registry;
  platform::StateRegistry _state;
  std::unique_ptr<platform::Engine> _engine;
  std::string _levelScene;  // when set, every level of the run is played on this scene
};
