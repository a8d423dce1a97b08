/*
 * Gathers the interface's current state into up to four sections of a state object that the caller
 * owns. DumpInterfaceState looks up the active object behind each section and leaves the key out
 * when there is none. For analytics the adapter found only decides whether the section appears;
 * its contents come from the static functions of AnalyticsService.
 */
#include "app/interface_dump.h"

#include "interface/input_manager.h"
#include "interface/ui_state_controller.h"
#include "platform/core/engine.h"
#include "platform/view/log_console.h"
#include "shell/analytics_adapter.h"
#include "shell/analytics_service.h"
#include "shell/settings_switches.h"

using namespace Rodizirezar::Core;

namespace {

nlohmann::json DumpUi(const UIStateController& controller, bool consoleOpen) {
  // The object's name is the key, so a group that several UI states list appears once.
  nlohmann::json groups = nlohmann::json::object();
  for (const UIState& state : controller.UIStates())
    for (const platform::CanvasGroup* group : state.activeCanvasGroups)
      if (group) groups[group->Object().Name()] = group->Alpha();
  const platform::UIText* status = controller.LevelStatusText();
  return {{"state", LevelStateName(controller.LastLevelState())},
          {"groups", groups},
          {"completion",
           {{"text", status ? status->Text() : ""}, {"percent", controller.ShownPercent()}}},
          {"console", consoleOpen}};
}

nlohmann::json DumpInput(const InputManager& input) {
  nlohmann::json swipes = nlohmann::json::array();
  for (SwipeDirection direction : input.Swipes()) swipes.push_back(SwipeDirectionName(direction));
  return {{"taps", input.TapCount()}, {"swipes", swipes}};
}

// The last analytics event prepared, with its parameters; null before the first.
nlohmann::json DumpAnalytics() {
  // A null here means that an adapter is active but no event has been prepared; without an adapter
  // the key itself is absent.
  if (AnalyticsService::LastEventName().empty()) return nullptr;
  nlohmann::json parameters = nlohmann::json::object();
  // Not a structured binding: clang 14 (the fuzz build) cannot capture one in a lambda.
  for (const auto& entry : AnalyticsService::LastParameters()) {
    // The visitor assigns the alternative the variant holds, so a parameter keeps its own JSON
    // type instead of becoming text.
    nlohmann::json& slot = parameters[entry.first];
    std::visit([&slot](const auto& v) { slot = v; }, entry.second);
  }
  return {{"event", AnalyticsService::LastEventName()}, {"parameters", parameters}};
}

}  // namespace

void DumpInterfaceState(platform::Engine& engine, nlohmann::json& state) {
  // The console counts as open when an active LogConsole is found.
  if (auto* controller = engine.FindFirstActive<UIStateController>())
    state["ui"] = DumpUi(*controller, engine.FindFirstActive<platform::LogConsole>() != nullptr);
  if (auto* input = engine.FindFirstActive<InputManager>()) state["input"] = DumpInput(*input);
  if (engine.FindFirstActive<AnalyticsAdapter>()) state["analytics"] = DumpAnalytics();
  if (auto* switches = engine.FindFirstActive<SettingsSwitches>())
    state["settings"] = {{"sound", switches->Sound()}, {"vibration", switches->Vibration()}};
}
