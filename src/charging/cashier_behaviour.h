#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/data/required.h"
#include "platform/motion/animator.h"
#include "platform/navigation/nav_agent.h"
#include "shop/i_upgradable.h"
#include "shop/staff_hire.h"

class CashRegisterController;
class ICashierStaff;
class LevelController;
class ResourceController;

// The cashier, a member of staff hired once in the shop. Once hired it walks to the cash
// register's seat, sits down and from then on serves the waiting drivers every frame, so that the
// player no longer serves (collecting the payments stays the player's job). Its body is a
// separate navigation agent, hidden while not hired.
class CashierBehaviour : public platform::Component, public IUpgradable {
 public:
  template <class V>
  void VisitFields(V& v) {
    _hire.VisitFields(v);
    v("_animator", _animator, platform::Required);
    v("_spawnPoint", _spawnPoint, platform::Required);
    v("_navMeshAgent", _navMeshAgent, platform::Required);
    v("_moveSpeed", _moveSpeed);
    v("_onCashregisterRotation", _onCashregisterRotation);
  }

  void Construct(CashRegisterController* cashRegisterController,
                 ResourceController* resourceController, LevelController* levelController) {
    _cashRegisterController = cashRegisterController;
    _hire.SetServices(resourceController, levelController);
  }

  // Called by the staff manager when it is enabled: a cashier hired in an earlier run is placed
  // at the register and sits down there; one not hired stays hidden.
  void Init(ICashierStaff* helpersManager);

  // Hires: the cashier appears at its spawn point and walks to the seat. Nothing when hired.
  void Upgrade() override;
  UpgradeData GetUpgradeData() override { return _hire.GetUpgradeData(); }
  bool CanUpgrade() override { return _hire.CanHire(); }

  bool IsOpen() const { return _hire.IsOpen(); }
  // Sitting at the register and serving.
  bool IsSeated() const { return _seated; }
  platform::NavAgent* NavMeshAgent() const { return _navMeshAgent; }

  void OnEnabled() override { _hire.OnEnabled(); }
  void OnDisabled() override {
    StopAllRoutines();
    _hire.OnDisabled();
  }

 private:
  // A hired cashier picks up where it was: walking to the seat, or serving.
  platform::Routine Work() { return _seated ? Service() : Seating(); }
  platform::Routine Seating();
  platform::Routine Service();
  bool HasArrived() const;

  StaffHire _hire{*this, *this, "CASHIER", 100, [this] { return Work(); }};
  platform::Animator* _animator = nullptr;
  platform::Transform* _spawnPoint = nullptr;
  platform::NavAgent* _navMeshAgent = nullptr;
  float _moveSpeed = 3.0f;
  glm::vec3 _onCashregisterRotation{0.0f};
  CashRegisterController* _cashRegisterController = nullptr;
  ICashierStaff* _helpersManager = nullptr;
  platform::RoutineHandle _service;
  bool _seated = false;
};
