#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/transform.h"
#include "platform/data/required.h"
#include "platform/motion/animator.h"
#include "platform/navigation/nav_agent.h"
#include "player/animator_states.h"
#include "shop/i_upgradable.h"
#include "shop/staff_hire.h"
#include "staff/staff_walk.h"

class IContaminable;
class LevelController;
class PowerPlantsManager;
class ResourceController;

// A hired worker that keeps the farm clean: it walks to the first dirtiable thing whose dirt is
// above 0.8, cleans it fully and otherwise waits at its spot. Hired once in the shop. Its body is
// a separate navigation agent, hidden while not hired.
class RepairerBehaviour : public platform::Component, public IUpgradable {
 public:
  // Dirt above this draws the repairer.
  static constexpr float kDirtyThreshold = 0.8f;
  // Near enough to a thing's point to clean it.
  static constexpr float kWorkRadius = 1.0f;

  template <class V>
  void VisitFields(V& v) {
    _hire.VisitFields(v);
    v("_spawnPoint", _spawnPoint, platform::Required);
    v("_defaultPoint", _defaultPoint, platform::Required);
    v("_navMeshAgent", _navMeshAgent, platform::Required);
    v("_animator", _animator, platform::Required);
  }

  // Also collects every dirtiable thing at or below the plants manager's object.
  void Construct(ResourceController* resourceController, LevelController* levelController,
                 PowerPlantsManager* powerPlantsManager);

  // Called last by the staff manager: a repairer hired in an earlier run starts working where the
  // scene placed it; one not hired stays hidden.
  void Init();

  // Hires: the repairer appears at its spawn point and starts working. Nothing when hired.
  void Upgrade() override { _hire.Hire(*_navMeshAgent, _spawnPoint->Position()); }
  UpgradeData GetUpgradeData() override { return _hire.GetUpgradeData(); }
  bool CanUpgrade() override { return _hire.CanHire(); }

  bool isOpen() const { return _hire.IsOpen(); }
  AnimatorStates CurrentState() const { return _currentState; }
  void SetCurrentState(AnimatorStates state);
  // What it walks to or cleans now; null while it waits or goes back to its spot.
  IContaminable* Target() const { return _target; }
  const std::vector<IContaminable*>& Contaminables() const { return _contaminables; }
  platform::NavAgent* NavMeshAgent() const { return _navMeshAgent; }

  void OnCreated() override;
  // A hired repairer works whenever it is enabled, also when enabled only after its Init.
  void OnEnabled() override { _hire.OnEnabled(); }
  // Stops working; a cleaning under way ends properly (bar hidden, the dirt rising again).
  void OnDisabled() override;

 private:
  platform::Routine Work();
  // The first thing dirtier than the mark that is not passed over.
  IContaminable* FirstDirty() const;
  bool PassedOver(const IContaminable* thing) const;
  void Choose(IContaminable* thing);
  void EndCleaning();

  StaffHire _hire{*this, *this, "REPAIRER", 100, [this] { return Work(); }};
  platform::Transform* _spawnPoint = nullptr;
  platform::Transform* _defaultPoint = nullptr;
  platform::NavAgent* _navMeshAgent = nullptr;
  platform::Animator* _animator = nullptr;
  AnimatorStates _currentState = AnimatorStates::Idle;
  std::vector<IContaminable*> _contaminables;
  int _idleHash = 0;
  int _moveHash = 0;
  int _workHash = 0;

  IContaminable* _target = nullptr;
  std::weak_ptr<void> _targetAlive;
  const IContaminable* _unreachable = nullptr;  // its last walk there did not arrive
  double _unreachableSince = 0.0;
  bool _cleaning = false;  // between the target's StartClear and its EndClear
  StaffWalk _walk;
};
