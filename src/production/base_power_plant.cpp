#include "production/base_power_plant.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/mathf.h"
#include "platform/motion/tween_manager.h"

using Rodizirezar::Core::LevelManager;

namespace {
constexpr float kWarningDirt = 0.8f;
constexpr float kNearlyClean = 0.1f;
}  // namespace

void BasePowerPlant::SetShown(platform::SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// ---- Production ----

float BasePowerPlant::CurrentPoductionSpeed() const {
  // Panels of the plant take their bonus off this once they exist.
  return _productionSpeed +
         (_maxProductionSpeed - _productionSpeed) * platform::Clamp01(_currentDirtyValue);
}

void BasePowerPlant::SetCapacity(int value) {
  const int old = _currentCapacity;
  _currentCapacity = value;
  if (value > old &&
      _levelController->LevelManager().LevelState() == LevelManager::LevelStateType::Playing) {
    DoProductionAnimation();
    return;
  }
  if (value >= old) return;
  for (std::size_t i = 0; i < _batterys.size(); ++i)
    if (_batterys[i]) _batterys[i]->Object().SetActive(static_cast<int>(i) < value);
}

void BasePowerPlant::DoProductionAnimation() {
  auto slot = std::find_if(_batterys.begin(), _batterys.end(),
                           [](platform::Transform* s) { return s && !s->Object().ActiveSelf(); });
  if (slot == _batterys.end()) return;
  platform::Transform& battery = *_movedBattery;
  platform::Transform& target = **slot;
  battery.SetLocalPosition(_movedBatteryStartPoint->LocalPosition());
  battery.SetLocalRotation(_movedBatteryStartPoint->LocalRotation());
  battery.Object().SetActive(true);
  auto& tweens = Engine().System<platform::TweenManager>();
  tweens.Jump(battery, target.Position(), _moveYPower, 1, _moveDuration)
      .SetTarget(battery.Object());
  tweens.LocalRotate(battery, target.LocalRotation(), _moveDuration)
      .SetTarget(battery.Object())
      .OnComplete([&battery, &target] {
        target.Object().SetActive(true);
        battery.Object().SetActive(false);
      });
}

bool BasePowerPlant::Unload(platform::Transform*& slot) {
  for (auto it = _batterys.rbegin(); it != _batterys.rend(); ++it)
    if (*it && (*it)->Object().ActiveSelf()) {
      slot = *it;
      return true;
    }
  slot = nullptr;
  return false;
}

void BasePowerPlant::Activate() {
  if (!IsBuilded()) return;
  _production.Stop();
  _production = StartRoutine(Production(0.0f));
}

platform::Routine BasePowerPlant::Production(float startValue) {
  double timer = startValue;
  while (true) {
    // Stops once the stock is one above the limit; a paused or full plant keeps its timer.
    if (!_isPaused && _currentCapacity <= _maxCapacity) {
      timer += Time().deltaTime;
      if (timer >= CurrentPoductionSpeed()) {
        timer = 0.0;
        SetCapacity(Capacity() + 1);
      }
    }
    co_await platform::NextFrame();
  }
}

void BasePowerPlant::Init(bool isFirst) {
  _buildSite.Restore(isFirst || _buildSite.SavedBuilt());
  _buildSite.RestoreCost();

  _stock->SetActive(IsBuilded());
  _movedBattery->Object().SetActive(false);
  _isPaused = false;
  _warningImage->Object().SetActive(false);
  SetShown(_clearingFillImage->Object().Parent(), false);
  for (platform::Transform* slot : _batterys)
    if (slot) slot->Object().SetActive(false);

  if (IsBuilded()) {
    RestartDirtying();
    _buildSite.ShowZone(true);
    _body->SetActive(true);
    _buildSite.ShowLabel(false);
    SetCapacity(1);
    Activate();
  } else {
    SetCapacity(0);
    _buildSite.ShowZone(false);
    _body->SetActive(false);
    _buildSite.ShowLabel(false);
  }
}

void BasePowerPlant::StartTutorial() {
  _warningImage->Object().SetActive(true);
  _isTutorial = true;
  _currentDirtyValue = 1.0f;
  _production.Stop();
  _production = {};
  _dirtying.Stop();
  _dirtying = {};
  SetCapacity(0);
}

void BasePowerPlant::EndTutorial() {
  _production.Stop();
  // Starting at the full interval produces the first battery on the very next frame.
  _production = StartRoutine(Production(CurrentPoductionSpeed()));
  RestartDirtying();
  _warningImage->Object().SetActive(false);
  _isTutorial = false;
}

// ---- Build site ----

void BasePowerPlant::SetCost(int cost, bool smooth) { _buildSite.SetCost(cost, smooth); }

std::function<void()> BasePowerPlant::Build() {
  if (IsBuilded()) return nullptr;
  _buildSite.BuildAndPay();
  return _buildSite.WhileAlive([this] { FirstBuildCallback(); });
}

void BasePowerPlant::FirstBuildCallback() {
  _body->SetActive(true);
  _buildSite.ShowLabel(false);
  _buildSite.Punch(_body, [this] { SecondBuildCallback(); });
}

void BasePowerPlant::SecondBuildCallback() {
  SetCapacity(1);
  _stock->SetActive(true);
  _body->Transform().SetLocalScale(glm::vec3(1.0f));
  OnBuilded.Raise();
  Activate();
  RestartDirtying();
}

// ---- Dirt and cleaning ----

void BasePowerPlant::RestartDirtying() {
  _dirtying.Stop();
  _dirtying = StartRoutine(Dirtying());
}

void BasePowerPlant::SetClearingFill(float value) { _clearingFillImage->SetFillAmount(value); }

void BasePowerPlant::ApplyDust() {
  const float opacity = _mudSettings->MaterialOpacityCurve.Evaluate(_currentDirtyValue);
  for (platform::Renderer* renderer : _dustRenderers)
    if (renderer) renderer->SetFloat(_mudSettings->OpacityName, opacity);
}

platform::Routine BasePowerPlant::Dirtying() {
  SetClearingFill(_currentDirtyValue);
  const float start = _currentDirtyValue;
  const float delay = _mudSettings->Delay;
  const float duration = _mudSettings->DirtyingDuration;
  if (start < kNearlyClean) co_await platform::Seconds(delay);
  double elapsed = 0.0;
  while (elapsed < duration) {
    elapsed += Time().deltaTime;
    _currentDirtyValue =
        start + (1.0f - start) * platform::Clamp01(static_cast<float>(elapsed / duration));
    SetClearingFill(_currentDirtyValue);
    ApplyDust();
    if (_currentDirtyValue >= kWarningDirt && !_warningImage->Object().ActiveSelf())
      _warningImage->Object().SetActive(true);
    co_await platform::NextFrame();
  }
  if (duration <= 0.0f) _currentDirtyValue = 1.0f;
  _dirtying = {};
}

void BasePowerPlant::StartClear() {
  if (!IsBuilded()) return;
  SetShown(_clearingFillImage->Object().Parent(), true);
  if (!_isTutorial) _warningImage->Object().SetActive(false);
  const float clearing = _mudSettings->ClearingDuration;
  _currentClearDuration = clearing * (1.0f - _currentDirtyValue);
  _dirtying.Stop();
  _dirtying = {};
  SetClearingFill(_currentDirtyValue);
}

bool BasePowerPlant::Clear() {
  if (!IsBuilded()) return false;
  if (_currentDirtyValue > 0.0f) {
    const float clearing = _mudSettings->ClearingDuration;
    _currentClearDuration += static_cast<float>(Time().DeltaTime());
    _currentDirtyValue =
        clearing > 0.0f ? 1.0f - platform::Clamp01(_currentClearDuration / clearing) : 0.0f;
    SetClearingFill(_currentDirtyValue);
    ApplyDust();
  } else {
    OnCleaningComplete.Raise();
  }
  return _currentDirtyValue <= 0.0f;
}

void BasePowerPlant::EndClear() {
  if (!IsBuilded()) return;
  _dirtying.Stop();
  _dirtying = {};
  SetShown(_clearingFillImage->Object().Parent(), false);
  RestartDirtying();
}
