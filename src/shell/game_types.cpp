#include "shell/game_types.h"

#include "shell/bootstrap_installer.h"
#include "shell/brambleton_scene_context.h"
#include "shell/hub_behaviour.h"
#include "shell/level_controller.h"
#include "shell/level_installer.h"
#include "shell/main_installer.h"
#include "shell/preloader_manager.h"

void RegisterGameTypes(platform::TypeRegistry& registry) {
  using namespace Rodizirezar::Core;
  using namespace Rodizirezar::Effects;

  registry.RegisterSettings<PreferenceKeys>("PreferenceKeys");

  registry.RegisterComponent<platform::UIText>("UIText");

  registry.RegisterComponent<HubBehaviour>("HubBehaviour");
  registry.RegisterComponent<BootstrapInstaller>("BootstrapInstaller");
  registry.RegisterComponent<MainInstaller>("MainInstaller");
  registry.RegisterComponent<BrambletonSceneContext>("BrambletonSceneContext");
  registry.RegisterComponent<LevelInstaller>("LevelInstaller");
  registry.RegisterComponent<LevelManager>("LevelManager");
  registry.RegisterComponent<LevelController>("LevelController");
  registry.RegisterComponent<LevelSystem>("LevelSystem");
  registry.RegisterComponent<PreloaderManager>("PreloaderManager");
  registry.RegisterComponent<ScoreManager>("ScoreManager");

  registry.RegisterComponent<RewardMachine>("RewardMachine");
  registry.RegisterComponent<HapticManager>("HapticManager");
  registry.RegisterComponent<UIStateController>("UIStateController");
  registry.RegisterComponent<EffectsManager>("EffectsManager");
  registry.RegisterComponent<InputManager>("InputManager");
  registry.RegisterComponent<PopUpManager>("PopUpManager");
  registry.RegisterComponent<PopUpPanel>("PopUpPanel");
  registry.RegisterComponent<InputPanel>("InputPanel");
  registry.RegisterComponent<GameSettingsProvider>("GameSettingsProvider");
  registry.RegisterComponent<CameraTarget>("CameraTarget");
  registry.RegisterComponent<UIHubBehaviour>("UIHubBehaviour");
  registry.RegisterComponent<ResourceController>("ResourceController");
}
