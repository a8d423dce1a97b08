/*
 * Publishes snapshots of the interface as JSON under four keys of the state registry. Each
 * registered function looks its objects up anew when it is called, and the helpers above it turn
 * them into JSON. The helpers take references, so the lookups must deal with a missing object
 * first: three keys then yield no value, while "effects" yields an object regardless.
 */
#include "interface/interface_state.h"

#include "interface/effects_manager.h"
#include "interface/input_manager.h"
#include "interface/level_progress_panel.h"
#include "interface/reward_entity_components.h"
#include "interface/text_pop_up.h"
#include "interface/ui_state_controller.h"
#include "platform/core/engine.h"
#include "platform/view/camera_impulse.h"
#include "platform/view/log_console.h"

using namespace Rodizirezar::Core;

namespace {

using State = std::optional<nlohmann::json>;

// Groups are keyed by object name, so a group listed in several states appears once, and of
// different groups sharing a name the last one visited wins. Null entries are skipped, and a
// missing status text reads as an empty string.
nlohmann::json UiState(const UIStateController& controller, bool consoleOpen) {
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

nlohmann::json InputState(const InputManager& input) {
  // Made an array explicitly: a default-constructed value would be written as null rather than []
  // when there are no swipes.
  nlohmann::json swipes = nlohmann::json::array();
  for (SwipeDirection direction : input.Swipes()) swipes.push_back(SwipeDirectionName(direction));
  return {{"taps", input.TapCount()}, {"swipes", swipes}};
}

nlohmann::json ProgressPanelState(const LevelProgressPanel& panel) {
  const auto* current = panel.CurrentLevelIndicator();
  const auto* next = panel.NextLevelIndicator();
  // The cast gives null for a slider of another style, and for no slider at all; "marks" is then
  // 0.
  const auto* stages = dynamic_cast<const StageProgressSlider*>(panel.CurrentSlider());
  // Both branches of the label expressions are wrapped in json because the conditional operator
  // needs a common type. A missing label thus shows as null, distinct from an empty text.
  return {{"style", ProgressSliderTypeName(panel._ProgressSliderType())},
          {"current", current ? nlohmann::json(current->Text()) : nlohmann::json(nullptr)},
          {"next", next ? nlohmann::json(next->Text()) : nlohmann::json(nullptr)},
          {"fill", panel.Fill()},
          {"marks", stages ? stages->CompletedStages() : 0}};
}

}  // namespace

void RegisterInterfaceState(platform::StateRegistry& registry) {
  registry.AddKey("ui", [](platform::Engine& engine) -> State {
    const auto* controller = engine.FindFirstActive<UIStateController>();
    if (!controller) return std::nullopt;
    // The console counts as open when an active LogConsole can be found.
    return UiState(*controller, engine.FindFirstActive<platform::LogConsole>() != nullptr);
  });
  registry.AddKey("input", [](platform::Engine& engine) -> State {
    const auto* input = engine.FindFirstActive<InputManager>();
    if (!input) return std::nullopt;
    return InputState(*input);
  });
  // Needs no manager to answer: without an active one "confetti" is 0, while the other counts
  // still come from the engine.
  registry.AddKey("effects", [](platform::Engine& engine) -> State {
    const auto* effects = engine.FindFirstActive<EffectsManager>();
    return nlohmann::json{
        {"popups", engine.FindAll<Rodizirezar::Effects::TextPopUp>(true).size()},
        {"rewardIcons", engine.FindAll<Rodizirezar::Effects::RewardEntityComponents>(true).size()},
        {"confetti", effects ? effects->ConfettiCount() : 0},
        {"shakes", engine.System<platform::CameraImpulses>().ActiveCount()}};
  });
  // Reads the panel's static Instance instead of searching the engine, so the check for an active
  // and enabled panel has to be made by hand.
  registry.AddKey("progressPanel", [](platform::Engine&) -> State {
    const LevelProgressPanel* panel = LevelProgressPanel::Instance;
    if (!panel || !panel->IsActiveAndEnabled()) return std::nullopt;
    return ProgressPanelState(*panel);
  });
}
