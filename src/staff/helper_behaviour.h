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
#include "platform/motion/tween.h"
#include "platform/navigation/nav_agent.h"
#include "player/animator_states.h"
#include "player/flying_item_pool.h"
#include "shop/i_upgradable.h"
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
class HelperBehaviour : public platform::Component, public IUpgradable {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("_icon", _icon);
    v("_name", _name);
    v("_cost", _cost);
    v("_spawnPoint", _spawnPoint, platform::Required);
    v("_navMeshAgent", _navMeshAgent, platform::Required);
    v("_animator", _animator, platform::Required);
    v("_baggage", _baggage);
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
    _resourceController = resourceController;
    _storageController = storageController;
    _levelController = levelController;
  }

  // Called by the staff manager with this helper's plants: a helper hired in an earlier run
  // starts working at its spawn point; one not hired stays hidden.
  void Init(HelpersManager* helpersManager, std::vector<BasePowerPlant*> basePowerPlants);

  // Hires: the helper appears at its spawn point and starts working. Nothing when hired.
  void Upgrade() override;
  UpgradeData GetUpgradeData() override;
  // Not hired, affordable, and every plant of a non-empty list built.
  bool CanUpgrade() override;

  // Takes up to count batteries off the top of the load for the storage, into `slots`; returns
  // how many. The slots stay shown until their flights start.
  int Unload(int count, std::vector<platform::Transform*>& slots);
  // Fades the carrying pose in or out.
  void SetTopLayerActive(bool active);

  bool IsOpen() const { return _isOpen; }
  AnimatorStates CurrentState() const { return _currentState; }
  void SetCurrentState(AnimatorStates state);
  // Batteries carried now, and the most it may carry.
  int Capacity() const { return _currentCapacity; }
  int CurrentMaxCapacity() const { return _currentMaxCapacity; }
  const std::vector<BasePowerPlant*>& PowerPlants() const { return _powerPlants; }
  const std::vector<platform::Transform*>& Slots() const { return _baggage; }
  platform::NavAgent* NavMeshAgent() const { return _navMeshAgent; }
  const FlyingItemPool& MovePartsPool() const { return _movePartsPool; }

  void OnCreated() override;
  // A hired helper whose work was held back (not yet enabled at Init) starts it now.
  void OnEnabled() override;
  // Stops hearing the upgrades and stops working (flights in the air included).
  void OnDisabled() override;

 private:
  std::string Key() const;
  // The load limit: the upgrade's capacity, but never more batteries than there are slots.
  void TakeMaxCapacity();
  void TakeSpeed();
  void SubscribeToUpgrades();
  void StartWork();
  platform::Routine Work();
  platform::Routine LoadRoutine(BasePowerPlant* plant);
  platform::Routine UnloadRoutine(std::vector<platform::Transform*> slots,
                                  platform::Transform* endPoint);
  // The first plant with stock that is not passed over.
  BasePowerPlant* FirstPlantWithStock() const;
  bool PassedOver(const BasePowerPlant* plant) const;
  platform::Transform* TargetSlot() const;
  float DistanceTo(const platform::Transform& point) const;

  std::string _icon;
  std::string _name = "HELPER 1";
  int _cost = 100;
  platform::Transform* _spawnPoint = nullptr;
  platform::NavAgent* _navMeshAgent = nullptr;
  platform::Animator* _animator = nullptr;
  std::vector<platform::Transform*> _baggage;
  platform::TemplateRef _movePartTemplate;
  int _poolStartSize = 1;
  platform::AnimationCurve _movePartYOffsetCurve;
  float _moveDuartion = 0.5f;
  float _nextMoveOffset = 0.2f;
  StorageController* _storageController = nullptr;
  HelpersManager* _helpersManager = nullptr;
  ResourceController* _resourceController = nullptr;
  LevelController* _levelController = nullptr;
  FlyingItemPool _movePartsPool;
  std::vector<BasePowerPlant*> _powerPlants;
  AnimatorStates _currentState = AnimatorStates::Idle;
  platform::Tween _changeTopLayerWeightTweener;
  int _currentCapacity = 0;
  int _currentMaxCapacity = 0;
  int _topLayerIndex = -1;
  int _idleHash = 0;
  int _moveHash = 0;
  std::string _topLayerName = "TopLayer";
  bool _isOpen = false;

  std::vector<platform::Subscription> _subscriptions;
  platform::RoutineHandle _work;
  bool _workWaiting = false;  // hired, its work to start once enabled
  StaffWalk _walk;
  BasePowerPlant* _unreachablePlant = nullptr;  // its last walk there did not arrive
  double _unreachableSince = 0.0;
};
