#include "charging/cashier_behaviour.h"

#include <algorithm>

#include "charging/cash_register_controller.h"
#include "charging/cashier_upgrade_controller.h"
#include "charging/i_cashier_staff.h"
#include "platform/core/engine.h"
#include "platform/core/preference_store.h"
#include "platform/motion/tween_manager.h"
#include "platform/navigation/nav_obstacle.h"
#include "production/resource_controller.h"
#include "shell/level_controller.h"

namespace {
constexpr float kTurnSeconds = 0.5f;
// An agent stops within 5 cm of the end of its path even when told a smaller stopping distance.
constexpr float kArrivalTolerance = 0.05f;
}  // namespace

std::string CashierBehaviour::Key(const std::string& suffix) const {
  return _levelController->Key(Name(), suffix);
}

void CashierBehaviour::PlaceAgent(const glm::vec3& position) {
  _navMeshAgent->Transform().SetPosition(position);
  // An agent already on the mesh does not follow its transform far; one being shown is placed
  // where its transform stands.
  if (_navMeshAgent->IsActiveAndEnabled()) _navMeshAgent->Warp(position);
}

void CashierBehaviour::Init(ICashierStaff* helpersManager) {
  _helpersManager = helpersManager;
  _isOpen = Prefs().GetInt(Key(_levelController->Keys().OpenKey), 0) != 0;
  if (!_isOpen) {
    _navMeshAgent->Object().SetActive(false);
    return;
  }
  PlaceAgent(_cashRegisterController->CashierPoint()->Position());
  _navMeshAgent->Object().SetActive(true);
  StartSeating();
}

void CashierBehaviour::OnEnabled() {
  if (!_isOpen) return;
  if (_seated) {
    _service.Stop();
    _service = StartRoutine(Service());
  } else {
    StartSeating();
  }
}

void CashierBehaviour::StartSeating() {
  // The staff manager may initialise the cashier before the cashier itself is enabled.
  if (!IsActiveAndEnabled()) return;
  _seating.Stop();
  _seating = StartRoutine(Seating());
}

void CashierBehaviour::Upgrade() {
  if (_isOpen) return;
  _isOpen = true;
  Prefs().SetInt(Key(_levelController->Keys().OpenKey), 1);
  Prefs().Save();
  _navMeshAgent->speed = _moveSpeed;
  _resourceController->SetCoins(_resourceController->Coins() - _cost);
  PlaceAgent(_spawnPoint->Position());
  _navMeshAgent->Object().SetActive(true);
  StartSeating();
}

bool CashierBehaviour::CanUpgrade() { return !_isOpen && _resourceController->Coins() >= _cost; }

UpgradeData CashierBehaviour::GetUpgradeData() {
  return UpgradeData::HireOnce(this, _name, _icon, _cost, _isOpen);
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
