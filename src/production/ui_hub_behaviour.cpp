/*
 * Keeps the coin label in step with the balance of the resource controller. A change event leads
 * to SetCoins, which counts up or down in a routine while the level plays and otherwise writes the
 * number at once. Both ways keep the displayed number in _currentVisualCoinsValue, from which the
 * next count starts.
 */
#include "production/ui_hub_behaviour.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/mathf.h"
#include "production/resource_controller.h"

using Rodizirezar::Core::LevelManager;

void UIHubBehaviour::OnEnabled() {
  _coinsChanged =
      _resourceController->OnCoinsCountChanged.Subscribe([this] { OnCoinsCoundChanged(); });
}

void UIHubBehaviour::OnCoinsCoundChanged() {
  SetCoins(_resourceController->Coins(),
           _levelManager->LevelState() == LevelManager::LevelStateType::Playing);
}

void UIHubBehaviour::Show(int value) { _coinsTextField->SetText(std::to_string(value)); }

void UIHubBehaviour::SetCoins(int value, bool smooth) {
  // Must come before either branch: a count still running would overwrite the new number on its
  // next step.
  _updateCoinsTextField.Stop();
  if (!smooth) {
    _currentVisualCoinsValue = value;
    Show(value);
    return;
  }
  _updateCoinsTextField =
      StartRoutine(ChangeCoinsField(_coinsTextField, value, _updateCoinsFieldDuration));
}

platform::Routine UIHubBehaviour::ChangeCoinsField(platform::UIText* field, int target,
                                                   float duration) {
  // Fixed for the whole count, since the field it comes from changes with each step.
  const int start = _currentVisualCoinsValue;
  double elapsed = 0.0;
  while (elapsed < duration) {
    elapsed += Time().deltaTime;
    // From 100 to 200 over 1 second, 0.25 seconds elapsed shows 125. The clamp keeps a long last
    // frame from overshooting.
    _currentVisualCoinsValue =
        platform::RoundToInt(start + (target - start) * platform::Clamp01(elapsed / duration));
    field->SetText(std::to_string(_currentVisualCoinsValue));
    co_await platform::NextFrame();
  }
  // A duration of 0 runs no step: the target still shows.
  if (_currentVisualCoinsValue != target) {
    _currentVisualCoinsValue = target;
    field->SetText(std::to_string(target));
  }
  _updateCoinsTextField = {};
}

platform::Routine UIHubBehaviour::ChangeTextField(int startValue, int endValue, float duration,
                                                  platform::UIText* field) {
  double elapsed = 0.0;
  while (elapsed < duration) {
    elapsed += field->Time().deltaTime;
    field->SetText(std::to_string(platform::RoundToInt(
        startValue + (endValue - startValue) * platform::Clamp01(elapsed / duration))));
    co_await platform::NextFrame();
  }
  // With a positive duration the last step is clamped to 1 and has already shown endValue.
  if (duration <= 0.0f) field->SetText(std::to_string(endValue));
}
