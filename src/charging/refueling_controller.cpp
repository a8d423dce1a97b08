/*
 * Takes a station from build site to repeated charges. Once built, whether restored by Init or
 * newly paid for, it calls Activate, which raises OnPlaceVacated to ask for a car. StartRefueling
 * then runs a tween on the progress fill, and its completion calls EndRefuleing. The station is
 * free only when _isFree is set and _refuelingTweener is empty, so after a charge it still waits
 * for OnVisitorGoOut.
 */
#include "charging/refueling_controller.h"

#include <algorithm>
#include <string>

#include "charging/charging_happenings.h"
#include "charging/refueling_manager.h"
#include "charging/road_spline.h"
#include "platform/core/engine.h"
#include "platform/data/data_error.h"
#include "platform/motion/tween_manager.h"
#include "production/production_happenings.h"

void RefuelingController::CheckRoad() const {
  const int count = _spline->ControlPointCount();
  const std::pair<const char*, int> points[] = {
      {"_queuePoint", _queuePoint}, {"_refuelingPoint", _refuelingPoint}, {"_endPoint", _endPoint}};
  // Stops at the first index off the road: with four points, 0 to 3 pass and 4 is reported, before
  // the order is looked at.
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
  _buildSite.SetKeys(levelController);
  // Checked before Build, which may call a car onto this road at once.
  CheckRoad();
  // The manager keeps the built state (under OpenKey); the site restores its part payment.
  _buildSite.Restore(isBuilded);
  if (isBuilded) {
    Build(false);
    _buildSite.ShowZone(true);
    return;
  }
  _body->SetActive(false);
  _wires->SetActive(false);
  _buildSite.ShowLabel(false);
  _buildSite.ShowZone(false);
  ShowProgressHolder(false);
}

// ---- Build site ----

std::function<void()> RefuelingController::Build() {
  // The empty function throws if called, so the caller has to test the result first.
  if (IsBuilded()) return nullptr;
  return Build(true);
}

std::function<void()> RefuelingController::Build(bool smooth) {
  // The manager saves the built state when told, before any coins are taken.
  _buildSite.MarkBuilt();
  // Only for a new build; a restored station is not announced again.
  if (smooth) Engine().Happenings().Push(kBuiltHappening, Object());
  // Raised for restored stations too, and before Activate, so listeners know the station before it
  // asks for a car.
  OnBuilded.Raise(this);
  // A new station calls its first car at once, whatever the storage holds.
  Activate();
  if (!smooth) {
    // Restored at start: no payment and no animation.
    _body->SetActive(true);
    SetProgress(0.0f);
    ShowProgressHolder(true);
    _buildSite.ShowLabel(false);
    _wires->SetActive(true);
    return nullptr;
  }
  _buildSite.PayMissing();
  // The body stays hidden until the caller runs this function; label, progress and wires follow
  // after the punch.
  return _buildSite.WhileAlive([this] { FirstBuildCallback(); });
}

void RefuelingController::FirstBuildCallback() {
  _body->SetActive(true);
  _buildSite.Punch(_body, [this] { SecondBuildCallback(); });
}

void RefuelingController::SecondBuildCallback() {
  _buildSite.ShowLabel(false);
  SetProgress(0.0f);
  ShowProgressHolder(true);
  _wires->SetActive(true);
  // Whatever scale the punch ends on, the body finishes at exactly 1.
  _body->Transform().SetLocalScale(glm::vec3(1.0f));
}

void RefuelingController::SetCost(int cost, bool smooth) { _buildSite.SetCost(cost, smooth); }

// ---- Charging ----

void RefuelingController::Activate() {
  // Tests that the tween is present, not that it is active, so a station whose charge was killed
  // by Stop asks for no car.
  if (_refuelingTweener) return;
  OnPlaceVacated.Raise(this);
}

void RefuelingController::StartRefueling() {
  if (_isPaused) {
    // Returns before the event and the happening, so both come once, when Resume calls this again.
    _chargeOnResume = true;
    return;
  }
  OnRefuelingStart.Raise(this);
  Engine().Happenings().Push(kCarArrivedHappening, Object());
  // The tween gets its current value through RefuelingProgress, so the fill has to be emptied
  // first or the charge would begin partly done.
  SetProgress(0.0f);
  if (_refuelingTweener) _refuelingTweener->Kill();
  // Read once per charge: a change of the manager's duration takes effect from the next car.
  const float duration = _manager ? _manager->RefuelingDuration() : 3.0f;
  _refuelingTweener = Engine()
                          .System<platform::TweenManager>()
                          .ToFloat([this] { return RefuelingProgress(); },
                                   [this](float v) { SetProgress(v); }, 1.0f, duration)
                          .SetTarget(*this)
                          .OnComplete([this] { EndRefuleing(); });
}

void RefuelingController::EndRefuleing() {
  // Cleared first, so listeners already see that no charge runs. _isFree is left alone, as the
  // driver is not back yet.
  _refuelingTweener.reset();
  OnRefuelingEnd.Raise(this);
  Engine().Happenings().Push(kCarLeftHappening, Object());
  if (_manager) _manager->OnRefuelingComplete();
}

void RefuelingController::OnVisitorGoOut() {
  // Set before the manager is told, so that it finds this station free.
  _isFree = true;
  if (_manager) _manager->OnRefuelingEnd();
}

void RefuelingController::Pause() {
  _isPaused = true;
  if (_refuelingTweener) _refuelingTweener->Pause();
}

void RefuelingController::Resume() {
  // Cleared before StartRefueling below, which would otherwise only set _chargeOnResume again.
  _isPaused = false;
  if (_refuelingTweener) _refuelingTweener->Play();
  if (_chargeOnResume) {
    _chargeOnResume = false;
    StartRefueling();
  }
}

void RefuelingController::Stop() {
  _chargeOnResume = false;
  // Asked before Kill, since a killed tween is no longer active and the car's leaving would go
  // unreported. A charge that has already ended pushes nothing here.
  if (IsRefueling()) Engine().Happenings().Push(kCarLeftHappening, Object());
  if (_refuelingTweener) _refuelingTweener->Kill();
}
