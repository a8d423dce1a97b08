#include "app/interface_dump.h"

#include "interface/input_manager.h"
#include "interface/ui_state_controller.h"
#include "platform/core/engine.h"

using namespace Rodizirezar::Core;

namespace {

nlohmann::json DumpUi(const UIStateController& controller) {
  nlohmann::json groups = nlohmann::json::object();
  for (const UIState& state : controller.UIStates())
    for (const platform::CanvasGroup* group : state.activeCanvasGroups)
      if (group) groups[group->Object().Name()] = group->Alpha();
  const platform::UIText* status = controller.LevelStatusText();
  return {{"state", LevelStateName(controller.LastLevelState())},
          {"groups", groups},
          {"completion",
           {{"text", status ? status->Text() : ""}, {"percent", controller.ShownPercent()}}}};
}

nlohmann::json DumpInput(const InputManager& input) {
  nlohmann::json swipes = nlohmann::json::array();
  for (SwipeDirection direction : input.Swipes()) swipes.push_back(SwipeDirectionName(direction));
  return {{"taps", input.TapCount()}, {"swipes", swipes}};
}

}  // namespace

void DumpInterfaceState(platform::Engine& engine, nlohmann::json& state) {
  if (auto* controller = engine.FindFirstActive<UIStateController>())
    state["ui"] = DumpUi(*controller);
  if (auto* input = engine.FindFirstActive<InputManager>()) state["input"] = DumpInput(*input);
}
