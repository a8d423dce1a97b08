#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "shop/i_upgradable.h"

class ICashierStaff;
class LevelController;
class ResourceController;

// The cashier speed upgrade, a levelled shop entry: each level takes a step off the time one
// service takes. It can be bought only once the cashier is hired, up to its highest level.
class CashierUpgradeController : public platform::Component, public IUpgradable {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("_icon", _icon);
    v("_upgradeName", _upgradeName);
    v("_baseCost", _baseCost);
    v("_increaseCostByLevel", _increaseCostByLevel);
    v("_maxLevel", _maxLevel);
    v("_baseServiceDuration", _baseServiceDuration);
    v("_downgradeDurationByLevel", _downgradeDurationByLevel);
  }

  void Construct(ResourceController* resourceController, LevelController* levelController) {
    _resourceController = resourceController;
    _levelController = levelController;
  }

  // Called by the staff manager when it is enabled: restores the level (1 in a new game).
  void Init(ICashierStaff* helpersManager);

  void Upgrade() override;
  UpgradeData GetUpgradeData() override;
  bool CanUpgrade() override;

  int CurrentLevel() const { return _currentLevel; }
  // Seconds one service takes at the current level.
  float ServiceDuration() const { return _currentServiceDuration; }

 private:
  // Worked out in 64 bits: a level restored from an edited save may be far above the ceiling.
  int Price() const {
    return platform::ClampToInt(_baseCost + std::int64_t{_currentLevel} * _increaseCostByLevel);
  }
  void ComputeServiceDuration();
  std::string Key() const;

  std::string _icon;
  std::string _upgradeName = "CASHIER SPEED";
  int _baseCost = 50;
  int _increaseCostByLevel = 50;
  int _maxLevel = 5;
  float _baseServiceDuration = 2.0f;
  float _downgradeDurationByLevel = 0.25f;
  ResourceController* _resourceController = nullptr;
  ICashierStaff* _helpersManager = nullptr;
  LevelController* _levelController = nullptr;
  int _currentLevel = 1;
  float _currentServiceDuration = 1.75f;
};
