#include "shell/game_types.h"

#include "platform/collider.h"
#include "platform/joystick.h"
#include "platform/renderer.h"
#include "platform/ui.h"
#include "production/build_settings.h"
#include "production/mud_settings.h"
#include "production/power_plants_manager.h"
#include "production/resource_controller.h"
#include "production/storage_controller.h"
#include "production/sun_panel_behaviour.h"
#include "production/sun_panel_rotate_behaviour.h"
#include "production/trigger_zone.h"
#include "production/ui_hub_behaviour.h"
#include "production/windmill_behaviour.h"
#include "shell/bootstrap_installer.h"
#include "shell/brambleton_scene_context.h"
#include "shell/hub_behaviour.h"
#include "shell/level_controller.h"
#include "shell/level_installer.h"
#include "shell/main_installer.h"
#include "shell/preloader_manager.h"
#include "shell/score_panel.h"

void RegisterGameTypes(platform::TypeRegistry& registry) {
  using namespace Rodizirezar::Core;
  using namespace Rodizirezar::Effects;

  registry.RegisterSettings<PreferenceKeys>("PreferenceKeys");
  registry.RegisterSettings<BuildSettings>("BuildSettings");
  registry.RegisterSettings<MudSettings>("MudSettings");

  // Engine components that data places.
  registry.RegisterComponent<platform::UIRect>("UIRect");
  registry.RegisterComponent<platform::UIText>("UIText");
  registry.RegisterComponent<platform::UIImage>("UIImage");
  registry.RegisterComponent<platform::CanvasGroup>("CanvasGroup");
  registry.RegisterComponent<platform::Slider>("Slider");
  registry.RegisterComponent<platform::Button>("Button");
  registry.RegisterComponent<platform::ProgressRing>("ProgressRing");
  registry.RegisterComponent<platform::Renderer>("Renderer");
  registry.RegisterComponent<platform::Collider>("Collider");
  registry.RegisterComponent<platform::Joystick>("Joystick");

  // Energy production and coins.
  registry.RegisterComponent<TriggerZone>("TriggerZone");
  registry.RegisterComponent<SunPanelBehaviour>("SunPanelBehaviour");
  registry.RegisterComponent<WindmillBehaviour>("WindmillBehaviour");
  registry.RegisterComponent<SunPanelRotateBehaviour>("SunPanelRotateBehaviour");
  registry.RegisterComponent<StorageController>("StorageController");
  registry.RegisterComponent<PowerPlantsManager>("PowerPlantsManager");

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
  registry.RegisterComponent<ScorePanel>("ScorePanel");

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
