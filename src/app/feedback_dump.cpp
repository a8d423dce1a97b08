/*
 * Reads effect counts, the level progress panel and the clock from the running engine into a state
 * object that the caller owns. The effects and time keys are written on each call, while the
 * panel's key is added only if there is an enabled panel to read.
 */
#include "app/feedback_dump.h"

#include "interface/effects_manager.h"
#include "interface/level_progress_panel.h"
#include "interface/reward_entity_components.h"
#include "interface/text_pop_up.h"
#include "platform/core/engine.h"
#include "platform/view/camera_impulse.h"
#include "utilities/time_controller.h"

void DumpFeedback(platform::Engine& engine, nlohmann::json& state) {
  // May be null, in which case the confetti count is reported as 0.
  auto* effects = engine.FindFirstActive<Rodizirezar::Core::EffectsManager>();
  state["effects"] = {
      {"popups", engine.FindAll<Rodizirezar::Effects::TextPopUp>(true).size()},
      {"rewardIcons", engine.FindAll<Rodizirezar::Effects::RewardEntityComponents>(true).size()},
      {"confetti", effects ? effects->ConfettiCount() : 0},
      {"shakes", engine.System<platform::CameraImpulses>().ActiveCount()}};

  using Rodizirezar::Core::LevelProgressPanel;
  if (const LevelProgressPanel* panel = LevelProgressPanel::Instance;
      panel && panel->IsActiveAndEnabled()) {
    const auto* current = panel->CurrentLevelIndicator();
    const auto* next = panel->NextLevelIndicator();
    // The cast gives null for another kind of slider as well as for no slider, and marks is then
    // 0.
    const auto* stages = dynamic_cast<const Rodizirezar::Core::StageProgressSlider*>(
        panel->CurrentSlider());
    state["progressPanel"] = {
        {"style", Rodizirezar::Core::ProgressSliderTypeName(panel->_ProgressSliderType())},
        {"current", current ? nlohmann::json(current->Text()) : nlohmann::json(nullptr)},
        {"next", next ? nlohmann::json(next->Text()) : nlohmann::json(nullptr)},
        {"fill", panel->Fill()},
        {"marks", stages ? stages->CompletedStages() : 0}};
  }

  state["time"] = {{"scale", engine.Time().timeScale},
                   {"frozen", Rodizirezar::Core::TimeController::IsFrozen()}};
}
