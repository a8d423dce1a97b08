#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/routine.h"
#include "platform/core/transform.h"
#include "platform/data/required.h"
#include "platform/data/settings_asset.h"
#include "platform/motion/animation_curve.h"
#include "platform/motion/animator.h"
#include "platform/navigation/nav_agent.h"
#include "player/animator_states.h"
#include "player/carry_stack.h"
#include "player/carrying_pose.h"
#include "player/flying_item_pool.h"
#include "shop/i_upgradable.h"
#include "shop/staff_hire.h"
#include "staff/staff_walk.h"

namespace platform {
class JsonFieldReader;
}

class BasePowerPlant;
class HelpersManager;
class LevelController;
class ResourceController;
class StorageController;

// A hired worker that does the player's carrying: it walks to the first of its power plants with
// stock, loads batteries until its load is full, walks to the storage, hands them over and starts
// again. Hired once in the shop; how much it carries and how fast it walks come from the helpers'
// upgrades. Its body is a separate navigation agent, hidden while not hired. The load is not
// saved: every start begins empty.
class HelperBehaviour : public platform::Component,
                        public IUpgradable,
                        private CarryStack::Carrier {
 public:
  template <class V>
  void VisitFields(V& v) {
    _hire.VisitFields(v);
    v("_spawnPoint", _spawnPoint, platform::Required);
    v("_navMeshAgent", _navMeshAgent, platform::Required);
    v("_animator", _animator, platform::Required);
    _stack.VisitFields(v);
    v("_movePartTemplate", _movePartTemplate, platform::Required);
    v("_poolStartSize", _poolStartSize);
    v("_movePartYOffsetCurve", _movePartYOffsetCurve);
    v("_moveDuartion", _moveDuartion);
    v("_nextMoveOffset", _nextMoveOffset);
    v("_topLayerName", _topLayerName);
  }
  // A helper needs at least one carry slot.
  void CheckFields(const platform::JsonFieldReader& read) const;

  void Construct(ResourceController* resourceController, StorageController* storageController,
                 LevelController* levelController) {
    _storageController = storageController;
    _hire.SetServices(resourceController, levelController);
  }

  // Called by the staff manager with this helper's plants: a helper hired in an earlier run
  // starts working at its spawn point; one not hired stays hidden.
  void Init(HelpersManager* helpersManager, std::vector<BasePowerPlant*> basePowerPlants);

  // Hires: the helper appears at its spawn point and starts working. Nothing when hired.
  void Upgrade() override { _hire.Hire(*_navMeshAgent, _spawnPoint->Position()); }
  // While not hired, names the first of its plants still to build as what the hire requires.
  UpgradeData GetUpgradeData() override;
  // Not hired, affordable, and every plant of a non-empty list built.
  bool CanUpgrade() override;

  // Takes up to count batteries off the top of the load for the storage, into `slots`; returns
  // how many. The slots stay shown until their flights start.
  int Unload(int count, std::vector<platform::Transform*>& slots) {
    return _stack.Take(count, slots);
  }
  // Fades the carrying pose in or out.
  void SetTopLayerActive(bool active) { _pose.SetActive(active); }

  bool IsOpen() const { return _hire.IsOpen(); }
  AnimatorStates CurrentState() const { return _currentState; }
  void SetCurrentState(AnimatorStates state);
  // Batteries carried now, and the most it may carry.
  int Capacity() const { return _stack.Capacity(); }
  int CurrentMaxCapacity() const { return _currentMaxCapacity; }
  const std::vector<BasePowerPlant*>& PowerPlants() const { return _powerPlants; }
  const std::vector<platform::Transform*>& Slots() const { return _stack.Slots(); }
  platform::NavAgent* NavMeshAgent() const { return _navMeshAgent; }
  const FlyingItemPool& MovePartsPool() const { return _movePartsPool; }

  void OnCreated() override;
  // A hired helper works whenever it is enabled, also when enabled only after its Init.
  void OnEnabled() override;
  // Stops hearing the upgrades and stops working (flights in the air included).
  void OnDisabled() override;

 private:
  // The load limit: the upgrade's capacity, but never more batteries than there are slots.
  void TakeMaxCapacity();
  void TakeSpeed();
  void SubscribeToUpgrades();
  platform::Routine Work();
  // The first plant with stock that is not passed over.
  BasePowerPlant* FirstPlantWithStock() const;
  bool PassedOver(const BasePowerPlant* plant) const;
  float DistanceTo(const platform::Transform& point) const;

  // CarryStack::Carrier: its batteries fly on the helper itself.
  int CarryLimit() const override { return _currentMaxCapacity; }
  platform::Transform* FlyingBattery() override { return _movePartsPool.Get(); }
  void Fly(platform::Transform* part, platform::Transform* from, platform::Transform* to,
           std::function<void()> onStart, std::function<void()> onEnd) override;
  float FlightGap() const override { return _nextMoveOffset; }
  void OnPickedUp() override;
  void OnHandedOne() override;

  StaffHire _hire{*this, *this, "HELPER 1", 100, [this] { return Work(); }};
  CarryStack _stack{*this, *this};
  platform::Transform* _spawnPoint = nullptr;
  platform::NavAgent* _navMeshAgent = nullptr;
  platform::Animator* _animator = nullptr;
  platform::TemplateRef _movePartTemplate;
  int _poolStartSize = 1;
  platform::AnimationCurve _movePartYOffsetCurve;
  float _moveDuartion = 0.5f;
  float _nextMoveOffset = 0.2f;
  StorageController* _storageController = nullptr;
  HelpersManager* _helpersManager = nullptr;
  FlyingItemPool _movePartsPool;
  std::vector<BasePowerPlant*> _powerPlants;
  AnimatorStates _currentState = AnimatorStates::Idle;
  int _currentMaxCapacity = 0;
  int _idleHash = 0;
  int _moveHash = 0;
  std::string _topLayerName = "TopLayer";
  CarryingPose _pose;

  std::vector<platform::Subscription> _subscriptions;
  StaffWalk _walk;
  BasePowerPlant* _unreachablePlant = nullptr;  // its last walk there did not arrive
  double _unreachableSince = 0.0;
};
