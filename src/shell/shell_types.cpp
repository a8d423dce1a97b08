/*
 * Fills the type registry with the shell's components and settings, each under a string name. Game
 * data refers to a type by that string, so the string is a contract with the data, separate from
 * the C++ identifier. Renaming a class leaves existing data readable as long as its string stays
 * the same. A new type that data should name needs its header included above and a line in the
 * function below.
 */
#include "shell/shell_types.h"

#include "shell/ads_manager.h"
#include "shell/analytics_adapter.h"
#include "shell/debug_console_activation.h"
#include "shell/game_settings.h"
#include "shell/game_settings_provider.h"
#include "shell/settings_switches.h"
#include "shell/ui_events_broadcast.h"
#include "shell/level_controller.h"
#include "shell/level_info.h"
#include "shell/level_installer.h"
#include "shell/level_manager.h"
#include "shell/level_system.h"
#include "shell/preference_keys.h"
#include "shell/preloader_manager.h"
#include "shell/score_manager.h"
#include "shell/score_panel.h"

void RegisterShellTypes(platform::TypeRegistry& registry) {
  using namespace Rodizirezar::Core;

  // Settings types go through their own call, apart from the components, here and twice more
  // further down.
  registry.RegisterSettings<PreferenceKeys>("PreferenceKeys");

  registry.RegisterComponent<LevelInstaller>("LevelInstaller");
  registry.RegisterComponent<LevelManager>("LevelManager");
  registry.RegisterComponent<LevelController>("LevelController");
  registry.RegisterComponent<LevelInfo>("LevelInfo");
  registry.RegisterComponent<LevelSystem>("LevelSystem");
  registry.RegisterComponent<PreloaderManager>("PreloaderManager");
  registry.RegisterComponent<ScoreManager>("ScoreManager");
  // This class lives in the namespace opened above, while ScoreManager on the line before is
  // global; the using directive lets both be written unqualified.
  registry.RegisterComponent<ScorePanel>("ScorePanel");
  registry.RegisterComponent<GameSettingsProvider>("GameSettingsProvider");
  registry.RegisterSettings<GameSettingsWrapper>("GameSettingsWrapper");
  registry.RegisterSettings<GameSettings>("GameSettings");
  registry.RegisterComponent<AdsManager>("AdsManager");
  registry.RegisterComponent<AnalyticsAdapter>("AnalyticsAdapter");
  registry.RegisterComponent<AnalyticsInitializer>("AnalyticsInitializer");
  registry.RegisterComponent<DebugConsoleActivation>("DebugConsoleActivation");
  registry.RegisterComponent<UIEventsBroadcast>("UIEventsBroadcast");
  registry.RegisterComponent<SettingsSwitches>("SettingsSwitches");
}
