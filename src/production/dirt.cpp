/*
 * Moves one dirt value both ways: a routine on the owner raises it to 1, and ClearStep lowers it
 * to 0. The two must not run together, so StartClear stops the routine and EndClear starts it
 * again. Both directions update the bar's fill and send the owner an opacity read from the
 * settings curve.
 */
#include "production/dirt.h"

#include "platform/core/mathf.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"

void Dirt::SetClearingFill(float value) { _clearingFillImage->SetFillAmount(value); }

void Dirt::ShowBar(bool shown) {
  if (platform::SceneObject* holder = _clearingFillImage->Object().Parent())
    holder->SetActive(shown);
}

void Dirt::ShowWarning(bool shown) { _warningImage->Object().SetActive(shown); }

void Dirt::ApplyDust() {
  if (_applyDust) _applyDust(_mudSettings->MaterialOpacityCurve.Evaluate(_currentDirtyValue));
}

void Dirt::Restart() {
  _dirtying.Stop();
  _dirtying = _owner->StartRoutine(Dirtying());
}

void Dirt::Stop() {
  _dirtying.Stop();
  _dirtying = {};
}

platform::Routine Dirt::Dirtying() {
  SetClearingFill(_currentDirtyValue);
  const float start = _currentDirtyValue;
  const float delay = _mudSettings->Delay;
  const float duration = _mudSettings->DirtyingDuration;
  // Only a nearly clean thing gets the pause; cleaning broken off at 0.3 lets dirt rise at once.
  if (start < kNearlyClean) co_await platform::Seconds(delay);
  // The rise always takes the whole duration, from whatever dirt it starts.
  double elapsed = 0.0;
  // Starting at 0.5 with a duration of 30, the dirt is 0.75 after 15 seconds.
  while (elapsed < duration) {
    elapsed += _owner->Time().deltaTime;
    _currentDirtyValue =
        start + (1.0f - start) * platform::Clamp01(static_cast<float>(elapsed / duration));
    SetClearingFill(_currentDirtyValue);
    ApplyDust();
    if (_currentDirtyValue >= kWarningDirt && !_warningImage->Object().ActiveSelf())
      ShowWarning(true);
    co_await platform::NextFrame();
  }
  if (duration <= 0.0f) _currentDirtyValue = 1.0f;
  _dirtying = {};
}

void Dirt::StartClear(bool keepWarning) {
  ShowBar(true);
  if (!keepWarning) ShowWarning(false);
  // Cleaning goes on from the present dirt.
  _currentClearDuration = _mudSettings->ClearingDuration * (1.0f - _currentDirtyValue);
  Stop();
  SetClearingFill(_currentDirtyValue);
}

bool Dirt::ClearStep() {
  if (_currentDirtyValue <= 0.0f) return false;
  const float clearing = _mudSettings->ClearingDuration;
  // StartClear set this clock to the share already clean: at dirt 0.75 and a duration of 2 it
  // starts at 0.5, leaving 1.5 seconds. The step that reaches 0 still returns true; the next call
  // returns false.
  _currentClearDuration += static_cast<float>(_owner->Time().DeltaTime());
  _currentDirtyValue =
      clearing > 0.0f ? 1.0f - platform::Clamp01(_currentClearDuration / clearing) : 0.0f;
  SetClearingFill(_currentDirtyValue);
  ApplyDust();
  return true;
}

void Dirt::EndClear() {
  Stop();
  ShowBar(false);
  Restart();
}
