#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/mathf.h"
#include "shop/i_upgradable.h"

namespace platform {
class JsonFieldReader;
}

class HelpersManager;
class LevelController;
class ResourceController;

// The helpers' capacity upgrade, a levelled shop entry: each level lets every helper carry one
// battery more. It can be bought once at least one helper is hired, up to its highest level.
class HelpersCapacityUpgradeController : public platform::Component, public IUpgradable {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("_icon", _icon);
    v("_upgradeName", _upgradeName);
    v("_baseCost", _baseCost);
    v("_increaseCostByLevel", _increaseCostByLevel);
    v("_maxLevel", _maxLevel);
    v("_baseCapacity", _baseCapacity);
    v("_increaseCapacityByLevel", _increaseCapacityByLevel);
  }
  // A helper must be able to carry at least one battery at every level it can reach.
  void CheckFields(const platform::JsonFieldReader& read) const;

  void Construct(ResourceController* resourceController, LevelController* levelController) {
    _resourceController = resourceController;
    _levelController = levelController;
  }

  // Called by the staff manager when it is enabled: restores the level (1 in a new game).
  void Init(HelpersManager* helpersManager);

  void Upgrade() override;
  UpgradeData GetUpgradeData() override;
  bool CanUpgrade() override;

  int CurrentLevel() const { return _currentLevel; }
  int MaxLevel() const { return _maxLevel; }
  // The load limit of every helper at the current level.
  int Capacity() const { return _currentCapacity; }

  // Raised after each upgrade, once the new Capacity holds.
  platform::Event<> OnCapacityChanged;

 private:
  // Worked out in 64 bits: a level restored from an edited save may be far above the ceiling.
  int Price() const {
    return platform::ClampToInt(_baseCost + std::int64_t{_currentLevel} * _increaseCostByLevel);
  }
  int CapacityAt(int level) const {
    return platform::ClampToInt(std::int64_t{_baseCapacity} + level - _increaseCapacityByLevel);
  }
  std::string Key() const;

  std::string _icon;
  std::string _upgradeName = "HELPERS CAPACITY";
  int _baseCost = 50;
  int _increaseCostByLevel = 50;
  int _maxLevel = 5;
  int _baseCapacity = 3;
  int _increaseCapacityByLevel = 1;
  ResourceController* _resourceController = nullptr;
  HelpersManager* _helpersManager = nullptr;
  LevelController* _levelController = nullptr;
  int _currentLevel = 1;
  int _currentCapacity = 3;
};
