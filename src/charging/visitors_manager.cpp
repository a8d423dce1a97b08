/*
 * Turns the stations' events into orders for visitors. OnEnabled subscribes to the stations listed
 * at that moment, so one added to the list later would not be heard. The handlers look up the
 * visitor bound to a station by its state, or ask GetVisitor for one and hand it the station, the
 * cash register and this manager. The pool grows only when a request finds no idle visitor.
 */
#include "charging/visitors_manager.h"

#include <string>

#include "charging/refueling_controller.h"
#include "charging/refueling_manager.h"
#include "charging/visitor_behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/data/asset_library.h"
#include "platform/data/data_error.h"

namespace {
const std::vector<VisitorBehaviour*> kNoVisitors;
}  // namespace

// Before the first request this is a shared empty list, so callers can loop without a check. A
// reference taken that early stays on the empty list and does not show visitors made later.
const std::vector<VisitorBehaviour*>& VisitorsManager::VisitorsPool() const {
  return _visitorsPool ? *_visitorsPool : kNoVisitors;
}

void VisitorsManager::OnEnabled() {
  // The stations' list is made when their manager is enabled; before that it is empty and no
  // station would ever get a car.
  if (!_refuelingManager->IsActiveAndEnabled())
    platform::ReportDataError(*this, "VisitorsManager",
                              "enabled before the RefuelingManager on " +
                                  _refuelingManager->Object().Path() +
                                  ": place the visitors after the stations in the hierarchy");
  for (RefuelingController* station : _refuelingManager->Refuelings()) {
    _subscriptions.push_back(
        station->OnPlaceVacated.Subscribe([this](RefuelingController* s) { OnPlaceVacated(s); }));
    _subscriptions.push_back(station->OnRefuelingStart.Subscribe(
        [this](RefuelingController* s) { OnRefuelingStart(s); }));
    _subscriptions.push_back(
        station->OnRefuelingEnd.Subscribe([this](RefuelingController* s) { OnRefuelingEnd(s); }));
  }
}

// The queued car goes first; taking one from the pool instead would send two cars to the same
// charging point. If GetVisitor fails, no car is sent for this event.
void VisitorsManager::OnPlaceVacated(RefuelingController* station) {
  for (VisitorBehaviour* visitor : VisitorsPool())
    if (visitor->State() == VisitorStates::InQueue && visitor->RefuelingController() == station) {
      visitor->GoToRefueling();
      return;
    }
  if (VisitorBehaviour* visitor = GetVisitor())
    visitor->GoToRefueling(station, _cashRegisterController, this);
}

void VisitorsManager::OnRefuelingStart(RefuelingController* station) {
  if (VisitorBehaviour* visitor = GetVisitor())
    visitor->GoToRefuelingQueue(station, _cashRegisterController, this);
}

// The state check matters because a visitor whose state is None may still point to this station
// while it walks back or drives off.
void VisitorsManager::OnRefuelingEnd(RefuelingController* station) {
  for (VisitorBehaviour* visitor : VisitorsPool())
    if (visitor->State() == VisitorStates::Fueling && visitor->RefuelingController() == station) {
      visitor->GoTOCashRegister();
      return;
    }
}

VisitorBehaviour* VisitorsManager::GetVisitor() {
  const glm::vec3 position = _spawnPoint->Position();
  const glm::quat rotation = _spawnPoint->Rotation();
  if (_visitorsPool) {
    // Idle is judged by the visitor's own active flag, not by its parents', so switching off a
    // parent does not make busy visitors look free.
    for (VisitorBehaviour* visitor : *_visitorsPool)
      if (!visitor->Object().ActiveSelf()) {
        // The pose is set while the visitor is still inactive, so it does not show up active where
        // it last went idle.
        visitor->Transform().SetPosition(position);
        visitor->Transform().SetRotation(rotation);
        visitor->Object().SetActive(true);
        return visitor;
      }
  } else {
    _visitorsPool.emplace();
  }
  platform::Result<platform::SceneObject*> instantiated =
      Engine().System<platform::AssetLibrary>().Instantiate(_visitorTemplate, *Object().Scene(),
                                                            &Object());
  if (!instantiated) {
    platform::ReportDataError(*this, "VisitorsManager._visitorTemplate", instantiated.Error());
    return nullptr;
  }
  platform::SceneObject* made = *instantiated;
  made->Transform().SetPosition(position);
  made->Transform().SetRotation(rotation);
  auto* visitor = made->GetComponent<VisitorBehaviour>();
  if (!visitor) {
    platform::ReportDataError(
        *this, "VisitorsManager._visitorTemplate",
        "the template '" + _visitorTemplate.name + "' has no VisitorBehaviour on its root");
    // The copy never entered the pool, so nothing would reuse it; it is destroyed rather than left
    // in the scene.
    Engine().Destroy(made);
    return nullptr;
  }
  _visitorsPool->push_back(visitor);
  made->SetActive(true);
  return visitor;
}
