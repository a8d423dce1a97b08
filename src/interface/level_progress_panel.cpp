/*
 * Shows level numbers and progress by passing values from the level manager to the one slider that
 * the data selects. Creation shows that slider and hides the others; enabling copies the manager's
 * present state, then subscribes so that later events repeat the same refresh. The subscriptions
 * share one list, which disabling clears. Construct has to run before enabling, because without a
 * manager OnEnabled subscribes to nothing, debug buttons included.
 */
#include "interface/level_progress_panel.h"

#include <string>

#include "platform/core/build.h"
#include "platform/core/scene_object.h"
#include "platform/data/reflection.h"

namespace Rodizirezar::Core {

const char* ProgressSliderTypeName(LevelProgressPanel::ProgressSliderType type) {
  switch (type) {
    case LevelProgressPanel::ProgressSliderType::Stage: return "Stage";
    case LevelProgressPanel::ProgressSliderType::Fill: return "Fill";
    case LevelProgressPanel::ProgressSliderType::Race: return "Race";
  }
  // Reached only by a value outside the enum, which is named like the field's default style.
  return "Fill";
}

void LevelProgressPanel::CheckFields(const platform::JsonFieldReader& read) const {
  // The enum is stored as an int, so it can hold a value such as 3 or -1. The test relies on Stage
  // being the lowest enumerator and Race the highest.
  if (progressSliderType < ProgressSliderType::Stage || progressSliderType > ProgressSliderType::Race)
    read.Reject("progressSliderType", "must be 0 (Stage), 1 (Fill) or 2 (Race)");
}

float LevelProgressPanel::Fill() const {
  const ProgressSliderBase* slider = CurrentSlider();
  return slider ? slider->Fill() : 0.0f;
}

void LevelProgressPanel::SetFill(float value) {
  if (ProgressSliderBase* slider = CurrentSlider()) slider->SetFill(value);
}

ProgressSliderBase* LevelProgressPanel::CurrentSlider() const {
  switch (progressSliderType) {
    case ProgressSliderType::Stage: return stageProgressSlider;
    case ProgressSliderType::Race: return raceProgressSlider;
    // Leaves the switch so that Fill and a value outside the enum share the return below.
    case ProgressSliderType::Fill: break;
  }
  return fillProgressSlider;
}

void LevelProgressPanel::OnCreated() {
  Instance = this;
  const auto show = [this](ProgressSliderBase* slider, ProgressSliderType type) {
    if (slider) slider->Object().SetActive(type == progressSliderType);
  };
  show(stageProgressSlider, ProgressSliderType::Stage);
  show(fillProgressSlider, ProgressSliderType::Fill);
  show(raceProgressSlider, ProgressSliderType::Race);
  // The build flag overrides whatever active state the buttons had before, in both directions.
  for (platform::Button* button : {previousLevelButtonDEBUG, nextLevelButtonDEBUG})
    if (button) button->Object().SetActive(platform::kDevelopmentBuild);
}

void LevelProgressPanel::OnEnabled() {
  // Refreshed before subscribing, so the panel is current even if no event follows.
  ResetIndicators();
  FillFromLevelManager();
  if (!_levelManager) return;
  _subscriptions.push_back(
      _levelManager->OnProgressChange().Subscribe([this] { FillFromLevelManager(); }));
  _subscriptions.push_back(_levelManager->OnLevelChange().Subscribe([this] {
    FillFromLevelManager();
    ResetIndicators();
  }));
  _subscriptions.push_back(_levelManager->OnLevelInit.Subscribe([this] { ResetIndicators(); }));
  if (previousLevelButtonDEBUG)
    _subscriptions.push_back(
        previousLevelButtonDEBUG->OnClick.Subscribe([this] { OnPreviousLevelClick(); }));
  if (nextLevelButtonDEBUG)
    _subscriptions.push_back(
        nextLevelButtonDEBUG->OnClick.Subscribe([this] { OnNextLevelClick(); }));
}

void LevelProgressPanel::ResetIndicators() {
  if (!_levelManager) return;
  const int level = _levelManager->Level();
  if (currentLevelIndicator) currentLevelIndicator->SetText(std::to_string(level));
  // On level 4 the two labels read "4" and "5".
  if (nextLevelIndicator) nextLevelIndicator->SetText(std::to_string(level + 1));
}

void LevelProgressPanel::FillFromLevelManager() {
  if (_levelManager) SetFill(_levelManager->Progress());
}

void LevelProgressPanel::RegisterRaceIndicator(int playerIndex, const glm::vec4& playerColor,
                                               float progress) {
  // Data may supply a race slider while another style is in use, so the style is tested as well as
  // the pointer.
  if (progressSliderType == ProgressSliderType::Race && raceProgressSlider)
    raceProgressSlider->RegisterIndicator(playerIndex, playerColor, progress);
}

void LevelProgressPanel::UpdateRaceIndicatorProgress(int playerIndex, float progress) {
  if (progressSliderType == ProgressSliderType::Race && raceProgressSlider)
    raceProgressSlider->UpdateIndicatorProgress(playerIndex, progress);
}

void LevelProgressPanel::DisableRaceIndicator(int index) {
  if (progressSliderType == ProgressSliderType::Race && raceProgressSlider)
    raceProgressSlider->DisableIndicator(index);
}

void LevelProgressPanel::OnNextLevelClick() {
  // The handler is public and its button is subscribed in every build, so the build check here
  // does not depend on the button being hidden.
  if (!platform::kDevelopmentBuild || !_levelManager) return;
  _levelManager->GoToNextLevelImmediate();
  _levelManager->CompleteLevel();
  _levelManager->StartLevel();
}

void LevelProgressPanel::OnPreviousLevelClick() {
  if (!platform::kDevelopmentBuild || !_levelManager) return;
  _levelManager->GoToPreviousLevelImmediate();
  _levelManager->CompleteLevel();
  _levelManager->StartLevel();
}

}  // namespace Rodizirezar::Core
