/*
 * Fills the registry it is handed with one entry per type, pairing a C++ class, given as a
 * template argument, with a string. Settings types go in through RegisterSettings and components
 * through RegisterComponent, in groups that run from platform parts through production, charging
 * and the player to the level shell. The strings are literals, separate from the class names, so
 * renaming a class leaves its string as it was until someone edits that too. The function keeps no
 * state, and no call here uses the result of another.
 */
#include "shell/game_types.h"

#include "charging/cash_register_controller.h"
#include "charging/cashier_behaviour.h"
#include "charging/cashier_upgrade_controller.h"
#include "charging/refueling_controller.h"
#include "charging/refueling_manager.h"
#include "charging/road_spline.h"
#include "charging/visitor_behaviour.h"
#include "charging/visitors_manager.h"
#include "platform/motion/animator.h"
#include "platform/motion/spline_follower.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/navigation/nav_obstacle.h"
#include "platform/physics/collider.h"
#include "platform/view/camera.h"
#include "platform/view/joystick.h"
#include "platform/view/renderer.h"
#include "platform/view/ui.h"
#include "player/player_animator_controller.h"
#include "player/player_baggage_controller.h"
#include "player/player_effects_controller.h"
#include "player/player_interaction_controller.h"
#include "player/player_move_controller.h"
#include "player/player_move_settings.h"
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

// The two using-directives hold just inside this function. They let the calls below name types
// from the global namespace, such as PreferenceKeys, and from Rodizirezar::Core, such as
// LevelManager, in the same unqualified way. If two of these namespaces came to hold a type of the
// same name, the unqualified name would be ambiguous and its line would need the full name.
void RegisterGameTypes(platform::TypeRegistry& registry) {
  using namespace Rodizirezar::Core;
  using namespace Rodizirezar::Effects;

  // A settings type is plain data rather than a component on an object: PreferenceKeys derives
  // from platform::SettingsAsset, and a LevelController points to one through its required field
  // "_keys". Its header arrives here through level_controller.h, not through an include of its
  // own.
  registry.RegisterSettings<PreferenceKeys>("PreferenceKeys");
  registry.RegisterSettings<BuildSettings>("BuildSettings");
  registry.RegisterSettings<MudSettings>("MudSettings");
  registry.RegisterSettings<PlayerMoveSettings>("PlayerMoveSettings");

  // Engine components that data places.
  registry.RegisterComponent<platform::UIRect>("UIRect");
  // The platform types are written with their namespace, but the strings drop it. A game component
  // registered as "Slider" or "Button" would therefore use the same string as the platform's own
  // type.
  registry.RegisterComponent<platform::UIText>("UIText");
  registry.RegisterComponent<platform::UIImage>("UIImage");
  registry.RegisterComponent<platform::CanvasGroup>("CanvasGroup");
  registry.RegisterComponent<platform::Slider>("Slider");
  registry.RegisterComponent<platform::Button>("Button");
  registry.RegisterComponent<platform::ProgressRing>("ProgressRing");
  registry.RegisterComponent<platform::Renderer>("Renderer");
  registry.RegisterComponent<platform::Collider>("Collider");
  registry.RegisterComponent<platform::Joystick>("Joystick");
  registry.RegisterComponent<platform::VirtualCamera>("VirtualCamera");
  registry.RegisterComponent<platform::Animator>("Animator");
  registry.RegisterComponent<platform::NavAgent>("NavAgent");
  registry.RegisterComponent<platform::NavMeshSurface>("NavMeshSurface");
  registry.RegisterComponent<platform::NavObstacle>("NavObstacle");
  registry.RegisterComponent<platform::SplineFollower>("SplineFollower");

  // Energy production and coins.
  registry.RegisterComponent<TriggerZone>("TriggerZone");
  // Nothing ties the string to the template argument, so a line copied for a new type compiles
  // even if its string still names the old one. Change both halves together.
  registry.RegisterComponent<SunPanelBehaviour>("SunPanelBehaviour");
  registry.RegisterComponent<WindmillBehaviour>("WindmillBehaviour");
  registry.RegisterComponent<SunPanelRotateBehaviour>("SunPanelRotateBehaviour");
  registry.RegisterComponent<StorageController>("StorageController");
  registry.RegisterComponent<PowerPlantsManager>("PowerPlantsManager");

  // Charging and visitors.
  registry.RegisterComponent<RoadSpline>("RoadSpline");
  registry.RegisterComponent<RefuelingController>("RefuelingController");
  registry.RegisterComponent<RefuelingManager>("RefuelingManager");
  registry.RegisterComponent<VisitorBehaviour>("VisitorBehaviour");
  registry.RegisterComponent<VisitorsManager>("VisitorsManager");
  registry.RegisterComponent<CashRegisterController>("CashRegisterController");
  registry.RegisterComponent<CashierBehaviour>("CashierBehaviour");
  registry.RegisterComponent<CashierUpgradeController>("CashierUpgradeController");

  // The player.
  registry.RegisterComponent<PlayerMoveController>("PlayerMoveController");
  registry.RegisterComponent<PlayerAnimatorController>("PlayerAnimatorController");
  registry.RegisterComponent<PlayerBaggageController>("PlayerBaggageController");
  registry.RegisterComponent<PlayerEffectsController>("PlayerEffectsController");
  registry.RegisterComponent<PlayerInteractionController>("PlayerInteractionController");

  // The installers stand among ordinary components because they too are placed by data:
  // LevelInstaller, for one, gets its Finish reference through VisitFields.
  registry.RegisterComponent<HubBehaviour>("HubBehaviour");
  registry.RegisterComponent<BootstrapInstaller>("BootstrapInstaller");
  registry.RegisterComponent<MainInstaller>("MainInstaller");
  registry.RegisterComponent<BrambletonSceneContext>("BrambletonSceneContext");
  registry.RegisterComponent<LevelInstaller>("LevelInstaller");
  // These types work as a chain at run time: LevelController asks LevelManager to start play, and
  // LevelSystem listens to LevelManager's events to load and unload level scenes. LevelManager is
  // declared in level_manager.h, which level_controller.h includes.
  registry.RegisterComponent<LevelManager>("LevelManager");
  registry.RegisterComponent<LevelController>("LevelController");
  registry.RegisterComponent<LevelSystem>("LevelSystem");
  registry.RegisterComponent<PreloaderManager>("PreloaderManager");
  // LevelSystem sets this component's score to 0 when a lost level completes; the best score is
  // kept apart, in the preferences.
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
