#include "shell/shell_state.h"

#include <variant>

#include "platform/core/engine.h"
#include "shell/analytics_adapter.h"
#include "shell/analytics_service.h"
#include "shell/level_manager.h"
#include "shell/settings_switches.h"

using namespace Rodizirezar::Core;

namespace {

using State = std::optional<nlohmann::json>;

// The last analytics event prepared, with its parameters; null before the first.
nlohmann::json LastAnalyticsEvent() {
  if (AnalyticsService::LastEventName().empty()) return nullptr;
  nlohmann::json parameters = nlohmann::json::object();
  // Not a structured binding: clang 14 (the fuzz build) cannot capture one in a lambda.
  for (const auto& entry : AnalyticsService::LastParameters()) {
    nlohmann::json& slot = parameters[entry.first];
    std::visit([&slot](const auto& v) { slot = v; }, entry.second);
  }
  return {{"event", AnalyticsService::LastEventName()}, {"parameters", parameters}};
}

}  // namespace

void RegisterShellState(platform::StateRegistry& registry) {
  registry.AddKey("levelState", [](platform::Engine& engine) -> State {
    const auto* levelManager = engine.FindFirstActive<LevelManager>();
    return levelManager ? LevelStateName(levelManager->LevelState()) : "NotPlaying";
  });
  // Before the level manager is up, the level saved.
  registry.AddKey("level", [](platform::Engine& engine) -> State {
    const auto* levelManager = engine.FindFirstActive<LevelManager>();
    return levelManager ? levelManager->Level() : engine.Prefs().GetInt("Level", 1);
  });
  registry.AddKey("analytics", [](platform::Engine& engine) -> State {
    if (!engine.FindFirstActive<AnalyticsAdapter>()) return std::nullopt;
    return LastAnalyticsEvent();
  });
  registry.AddKey("settings", [](platform::Engine& engine) -> State {
    const auto* switches = engine.FindFirstActive<SettingsSwitches>();
    if (!switches) return std::nullopt;
    return nlohmann::json{{"sound", switches->Sound()}, {"vibration", switches->Vibration()}};
  });
}
