#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/mathf.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/data/required.h"
#include "shop/i_upgradable.h"

class BasePowerPlant;
class LevelController;
class PlayerEffectsController;
class ResourceController;

// The batteries the player carries, in a stack of carry slots on the back (a shown slot holds
// a battery; its first child is the battery model). It loads batteries one by one from a power
// plant's stock and hands them over to the storage, each along an arc flight, announces how
// many are carried, shows a notice while the stack is full, and is a shop entry: each upgrade
// raises the carry limit by one, up to a ceiling. The limit is saved; the load is not.
class PlayerBaggageController : public platform::Component, public IUpgradable {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("_baggage", _baggage);
    v("_currentMaxCapacity", _currentMaxCapacity);
    v("_maxCapacity", _maxCapacity);
    v("_icon", _icon);
    v("_upgradeName", _upgradeName);
    v("_baseCost", _baseCost);
    v("_increaseCostByLevel", _increaseCostByLevel);
    v("_maxNotification", _maxNotification, platform::Required);
  }

  void Construct(ResourceController* resourceController, LevelController* levelController) {
    _resourceController = resourceController;
    _levelController = levelController;
  }

  // Batteries carried now.
  int Capacity() const { return _currentCapacity; }
  // The carry limit now.
  int CurrentMaxCapacity() const { return _currentMaxCapacity; }
  // Free room: the limit less what is carried.
  int GetMaxLoadCount() const { return _currentMaxCapacity - _currentCapacity; }

  // Starts taking batteries from the plant, one every NextBattareyMoveOffset seconds, until it
  // has none shown or the stack is full, wherever the player goes meanwhile. Nothing when a load
  // from that plant already runs.
  void Load(BasePowerPlant* basePowerPlant);
  // Hands over up to count batteries, top first, flying to endPoint; returns how many. The
  // count drops at once; the announcement comes after the last flight has started.
  int Unload(int count, platform::Transform* endPoint);

  // IUpgradable.
  void Upgrade() override;
  UpgradeData GetUpgradeData() override;
  bool CanUpgrade() override;

  // The number carried, after each battery picked up and once after each unload.
  platform::Event<int> OnCapacityChanged;

  const std::vector<platform::Transform*>& Slots() const { return _baggage; }
  BasePowerPlant* LoadingFrom() const { return _powerPlant; }

  void OnEnabled() override;

 private:
  std::string Key() const;
  // Worked out in 64 bits: a limit restored from an edited save may be far above the ceiling.
  int UpgradeCost() const {
    return platform::ClampToInt(_baseCost +
                                std::int64_t{_currentMaxCapacity} * _increaseCostByLevel);
  }
  void ShowMaxNotification(bool shown);
  platform::Transform* FreeSlot() const;
  platform::Routine LoadRoutine(BasePowerPlant* plant);
  platform::Routine UnloadRoutine(std::vector<platform::Transform*> slots,
                                  platform::Transform* endPoint);

  std::vector<platform::Transform*> _baggage;
  int _currentMaxCapacity = 2;
  int _maxCapacity = 4;
  std::string _icon;
  std::string _upgradeName = "YOUR CAPACITY";
  int _baseCost = 0;
  int _increaseCostByLevel = 0;
  platform::SceneObject* _maxNotification = nullptr;
  PlayerEffectsController* _playerEffectsController = nullptr;
  ResourceController* _resourceController = nullptr;
  LevelController* _levelController = nullptr;
  BasePowerPlant* _powerPlant = nullptr;
  int _currentCapacity = 0;
};
