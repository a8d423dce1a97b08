#include "charging/cashier_behaviour.h"

#include <algorithm>

#include "charging/cash_register_controller.h"
#include "charging/cashier_upgrade_controller.h"
#include "charging/i_cashier_staff.h"
#include "platform/core/engine.h"
#include "platform/motion/tween_manager.h"
#include "platform/navigation/nav_obstacle.h"

namespace {
constexpr float kTurnSeconds = 0.5f;
// An agent stops within 5 cm of the end of its path even when told a smaller stopping distance.
constexpr float kArrivalTolerance = 0.05f;
}  // namespace

void CashierBehaviour::Init(ICashierStaff* helpersManager) {
  _helpersManager = helpersManager;
  _hire.Restore(*_navMeshAgent, _cashRegisterController->CashierPoint()->Position());
}

void CashierBehaviour::Upgrade() {
  // The walk to the seat goes at the cashier's own speed.
  if (!_hire.IsOpen()) _navMeshAgent->speed = _moveSpeed;
  _hire.Hire(*_navMeshAgent, _spawnPoint->Position());
}

bool CashierBehaviour::HasArrived() const {
  return !_navMeshAgent->PathPending() &&
         _navMeshAgent->RemainingDistance() <=
             std::max(_navMeshAgent->stoppingDistance, kArrivalTolerance);
}

platform::Routine CashierBehaviour::Seating() {
  _seated = false;
  platform::NavObstacle* stool = _cashRegisterController->Stool();
  // The stool blocks the seat for everyone else; the cashier has to reach it.
  stool->SetEnabled(false);
  _navMeshAgent->SetDestination(_cashRegisterController->CashierPoint()->Position());
  co_await platform::Until([this] { return HasArrived(); });
  Engine()
      .System<platform::TweenManager>()
      .Rotate(_navMeshAgent->Transform(), _onCashregisterRotation, kTurnSeconds)
      .SetTarget(_navMeshAgent->Object());
  co_await platform::Seconds(kTurnSeconds);
  _navMeshAgent->SetEnabled(false);
  _service.Stop();
  _service = StartRoutine(Service());
  stool->SetEnabled(true);
  _animator->SetTrigger("Sitting");
  _seated = true;
}

platform::Routine CashierBehaviour::Service() {
  while (true) {
    const CashierUpgradeController* speed =
        _helpersManager ? _helpersManager->CashierUpgradeController() : nullptr;
    _cashRegisterController->DoService(speed ? speed->ServiceDuration() : 0.0f);
    co_await platform::NextFrame();
  }
}
