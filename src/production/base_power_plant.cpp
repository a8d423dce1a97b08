/*
 * Runs a power plant through restoring, building, production and cleaning. A per-frame routine
 * adds batteries through SetCapacity, which during play flies a battery to a free slot, and its
 * pace follows the dirt and the extra panels. The stock count and the shown slots are separate:
 * the count rises first, the slot appears when the flight ends. Building runs in order from Build
 * through the two callbacks, and production starts only in the second.
 */
#include "production/base_power_plant.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/mathf.h"
#include "platform/motion/tween_manager.h"
#include "production/additional_panels_controller.h"
#include "production/production_happenings.h"

using Rodizirezar::Core::LevelManager;

// ---- Production ----

float BasePowerPlant::CurrentPoductionSpeed() const {
  // With 2 s clean and 6 s fully dirty, dirt 0.5 gives 2 + 4 * 0.5 = 4 s; panels worth 1 s bring
  // it to 3 s.
  float interval = _productionSpeed +
                   (_maxProductionSpeed - _productionSpeed) * platform::Clamp01(_dirt.Value());
  if (_additionalPanelsConroller) interval -= _additionalPanelsConroller->SpeedIncreaseValue();
  return std::max(interval, _minProductionSpeed);
}

void BasePowerPlant::SetCapacity(int value) {
  const int old = _currentCapacity;
  _currentCapacity = value;
  // A rise during play shows no slot here; the animation does that on landing.
  if (value > old &&
      _levelController->LevelManager().LevelState() == LevelManager::LevelStateType::Playing) {
    DoProductionAnimation();
    return;
  }
  if (value >= old) return;
  // Falling from 5 to 3 keeps slots 0 to 2 shown and hides the rest.
  for (std::size_t i = 0; i < _batterys.size(); ++i)
    if (_batterys[i]) _batterys[i]->Object().SetActive(static_cast<int>(i) < value);
}

void BasePowerPlant::DoProductionAnimation() {
  // Slots fill from the front. When none is hidden, nothing flies, though the count has already
  // risen.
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
  // Both tweens last _moveDuration, so the end of the rotation also marks the landing, where the
  // real slot replaces the flying battery.
  tweens.LocalRotate(battery, target.LocalRotation(), _moveDuration)
      .SetTarget(battery.Object())
      .OnComplete([&battery, &target] {
        target.Object().SetActive(true);
        battery.Object().SetActive(false);
      });
}

bool BasePowerPlant::Unload(platform::Transform*& slot) {
  // Searches from the back, the reverse of filling. A battery still in flight has no shown slot
  // yet, so this can return false while Capacity() is above 0.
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
  // Stopping the previous routine keeps a single producer; two would each add batteries.
  _production.Stop();
  _production = StartRoutine(Production(0.0f));
}

platform::Routine BasePowerPlant::Production(float startValue) {
  double timer = startValue;
  while (true) {
    // Stops once the stock is one above the limit; a paused or full plant keeps its timer.
    if (!_isPaused && _currentCapacity <= _maxCapacity) {
      timer += Time().deltaTime;
      // The interval is read anew each frame, so a change applies to the battery in progress: a
      // timer at 3 s falls due at once when the interval drops from 4 s to 2 s.
      if (timer >= CurrentPoductionSpeed()) {
        timer = 0.0;
        SetCapacity(Capacity() + 1);
      }
    }
    co_await platform::NextFrame();
  }
}

void BasePowerPlant::Init(bool isFirst) {
  // The first plant stands built whatever the save says.
  _buildSite.Restore(isFirst || _buildSite.SavedBuilt());
  _buildSite.RestoreCost();

  _stock->SetActive(IsBuilded());
  _movedBattery->Object().SetActive(false);
  _isPaused = false;
  _dirt.ShowWarning(false);
  _dirt.ShowBar(false);
  for (platform::Transform* slot : _batterys)
    if (slot) slot->Object().SetActive(false);

  if (IsBuilded()) {
    _dirt.Restart();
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
  _dirt.ShowWarning(true);
  _isTutorial = true;
  _dirt.SetValue(1.0f);
  _production.Stop();
  _production = {};
  _dirt.Stop();
  SetCapacity(0);
}

void BasePowerPlant::EndTutorial() {
  _production.Stop();
  // Starting at the full interval produces the first battery on the very next frame.
  _production = StartRoutine(Production(CurrentPoductionSpeed()));
  _dirt.Restart();
  _dirt.ShowWarning(false);
  _isTutorial = false;
}

// ---- Build site ----

void BasePowerPlant::SetCost(int cost, bool smooth) { _buildSite.SetCost(cost, smooth); }

std::function<void()> BasePowerPlant::Build() {
  if (IsBuilded()) return nullptr;
  _buildSite.BuildAndPay();
  Engine().Happenings().Push(kBuiltHappening, Object());
  // IsBuilded() is already true here, so this flag is what tells a paid plant from one that is
  // standing.
  _isBuilding = true;
  return _buildSite.WhileAlive([this] { FirstBuildCallback(); });
}

void BasePowerPlant::FirstBuildCallback() {
  _body->SetActive(true);
  _buildSite.ShowLabel(false);
  _buildSite.Punch(_body, [this] { SecondBuildCallback(); });
}

void BasePowerPlant::SecondBuildCallback() {
  // Cleared before OnBuilded is raised, so listeners that test IsBuilding() find the plant
  // standing.
  _isBuilding = false;
  SetCapacity(1);
  _stock->SetActive(true);
  _body->Transform().SetLocalScale(glm::vec3(1.0f));
  OnBuilded.Raise();
  Activate();
  _dirt.Restart();
}

// ---- Dirt and cleaning ----

void BasePowerPlant::ApplyDust(float opacity) {
  for (platform::Renderer* renderer : _dustRenderers)
    if (renderer) renderer->SetFloat(_dirt.Settings().OpacityName, opacity);
}

void BasePowerPlant::StartClear() {
  if (!IsBuilded()) return;
  // A plant in the tutorial keeps its warning until the tutorial ends.
  _dirt.StartClear(/*keepWarning=*/_isTutorial);
}

bool BasePowerPlant::Clear() {
  if (!IsBuilded()) return false;
  // Another call that still finds the plant clean raises the event again, so listeners must bear
  // repeats.
  _dirt.ClearStep();
  // From the step that brings the dirt to 0 on: a cleaner who leaves in that very step has
  // cleaned the plant all the same.
  if (_dirt.IsClean()) OnCleaningComplete.Raise();
  return _dirt.IsClean();
}

void BasePowerPlant::EndClear() {
  if (!IsBuilded()) return;
  _dirt.EndClear();
}
