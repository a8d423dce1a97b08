#include "charging/refueling_controller.h"

#include <memory>
#include <string>

#include "charging/refueling_manager.h"
#include "charging/road_spline.h"
#include "platform/core/engine.h"
#include "platform/data/data_error.h"
#include "platform/motion/tween_manager.h"
#include "platform/store/preference_store.h"
#include "production/build_site.h"
#include "production/resource_controller.h"
#include "production/ui_hub_behaviour.h"
#include "shell/level_controller.h"

std::string RefuelingController::Key(const std::string& suffix) const {
  return _levelController->Key(Name(), suffix);
}

void RefuelingController::SaveInt(const std::string& suffix, int value) {
  Prefs().SetInt(Key(suffix), value);
  Prefs().Save();
}

void RefuelingController::CheckRoad() {
  const int count = _spline->ControlPointCount();
  const std::pair<const char*, int> points[] = {
      {"_queuePoint", _queuePoint}, {"_refuelingPoint", _refuelingPoint}, {"_endPoint", _endPoint}};
  for (const auto& [field, index] : points)
    if (index < 0 || index >= count)
      return platform::ReportDataError(*this, std::string("RefuelingController.") + field,
                                       "control point " + std::to_string(index) +
                                           " is not on the road " + _spline->Object().Path() +
                                           ", which has " + std::to_string(count) + " points");
  // A car meets the points in path order: it must reach the queue before the charger, and the
  // charger before the end.
  if (!(_queuePoint < _refuelingPoint && _refuelingPoint < _endPoint))
    platform::ReportDataError(
        *this, "RefuelingController",
        "the control points must come in the order _queuePoint < _refuelingPoint < _endPoint, "
        "not " +
            std::to_string(_queuePoint) + ", " + std::to_string(_refuelingPoint) + ", " +
            std::to_string(_endPoint));
}

void RefuelingController::ShowLabelHolder(bool shown) {
  build_site::ShowLabelHolder(_costText, shown);
}

void RefuelingController::ShowProgressHolder(bool shown) {
  _refuelingPregressImage->Object().Parent()->SetActive(shown);
}

float RefuelingController::RefuelingProgress() const {
  return _refuelingPregressImage->FillAmount();
}

void RefuelingController::SetProgress(float value) {
  _refuelingPregressImage->SetFillAmount(value);
}

void RefuelingController::Init(RefuelingManager* refuelingManager, LevelController* levelController,
                               bool isBuilded) {
  _manager = refuelingManager;
  _levelController = levelController;
  CheckRoad();
  _currentContribution = Prefs().GetInt(Key(_levelController->Keys().ContributionKey), 0);
  if (isBuilded) {
    Build(false);
    _zone->Object().SetActive(true);
    return;
  }
  _isBuilded = false;
  _body->SetActive(false);
  _wires->SetActive(false);
  ShowLabelHolder(false);
  _zone->Object().SetActive(false);
  ShowProgressHolder(false);
}

// ---- Build site ----

bool RefuelingController::CanBuild() const {
  return !_isBuilded && _resourceController->Coins() >= Cost();
}

std::function<void()> RefuelingController::Build() {
  if (_isBuilded) return nullptr;
  return Build(true);
}

std::function<void()> RefuelingController::Build(bool smooth) {
  _isBuilded = true;
  OnBuilded.Raise(this);
  // A new station calls its first car at once, whatever the storage holds.
  Activate();
  if (!smooth) {
    // Restored at start: no payment and no animation.
    _body->SetActive(true);
    SetProgress(0.0f);
    ShowProgressHolder(true);
    ShowLabelHolder(false);
    _wires->SetActive(true);
    return nullptr;
  }
  _resourceController->SetCoins(_resourceController->Coins() + _currentContribution - _cost);
  std::weak_ptr<void> alive = Lifetime();
  return [this, alive] {
    if (!alive.expired()) FirstBuildCallback();
  };
}

void RefuelingController::FirstBuildCallback() {
  _body->SetActive(true);
  build_site::Punch(*this, _body, _buildSettings, [this] { SecondBuildCallback(); });
}

void RefuelingController::SecondBuildCallback() {
  ShowLabelHolder(false);
  SetProgress(0.0f);
  ShowProgressHolder(true);
  _wires->SetActive(true);
  _body->Transform().SetLocalScale(glm::vec3(1.0f));
}

void RefuelingController::SetCost(int cost, bool smooth) {
  const int oldMissing = Cost();
  _cost = cost;
  SaveInt(_levelController->Keys().CostKey, cost);
  build_site::ShowMissing(*this, _changeTextField, _costText, oldMissing, Cost(), smooth);
}

void RefuelingController::DoContribution(int value) {
  const int oldMissing = Cost();
  _currentContribution += value;
  SaveInt(_levelController->Keys().ContributionKey, _currentContribution);
  build_site::ShowMissing(*this, _changeTextField, _costText, oldMissing, Cost(), true);
}

bool RefuelingController::OpenTriggerZone() {
  if (_zone->Object().ActiveSelf()) return false;
  ShowLabelHolder(true);
  _zone->Object().SetActive(true);
  return true;
}

// ---- Charging ----

void RefuelingController::Activate() {
  if (_refuelingTweener) return;
  OnPlaceVacated.Raise(this);
}

void RefuelingController::StartRefueling() {
  if (_isPaused) return;
  OnRefuelingStart.Raise(this);
  SetProgress(0.0f);
  if (_refuelingTweener) _refuelingTweener->Kill();
  const float duration = _manager ? _manager->RefuelingDuration() : 3.0f;
  _refuelingTweener = Engine()
                          .System<platform::TweenManager>()
                          .ToFloat([this] { return RefuelingProgress(); },
                                   [this](float v) { SetProgress(v); }, 1.0f, duration)
                          .SetTarget(*this)
                          .OnComplete([this] { EndRefuleing(); });
}

void RefuelingController::EndRefuleing() {
  _refuelingTweener.reset();
  OnRefuelingEnd.Raise(this);
  if (_manager) _manager->OnRefuelingComplete();
}

void RefuelingController::OnVisitorGoOut() {
  _isFree = true;
  if (_manager) _manager->OnRefuelingEnd();
}

void RefuelingController::Pause() {
  _isPaused = true;
  if (_refuelingTweener) _refuelingTweener->Pause();
}

void RefuelingController::Resume() {
  _isPaused = false;
  if (_refuelingTweener) _refuelingTweener->Play();
}

void RefuelingController::Stop() {
  if (_refuelingTweener) _refuelingTweener->Kill();
}
