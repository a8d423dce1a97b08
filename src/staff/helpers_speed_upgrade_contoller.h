#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/mathf.h"
#include "shop/i_upgradable.h"

class HelpersManager;
class LevelController;
class ResourceController;

// The helpers' speed upgrade, a levelled shop entry: each level makes every helper walk faster.
// It can be bought once at least one helper is hired, up to its highest level.
class HelpersSpeedUpgradeContoller : public platform::Component, public IUpgradable {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("_icon", _icon);
    v("_upgradeName", _upgradeName);
    v("_baseCost", _baseCost);
    v("_increaseCostByLevel", _increaseCostByLevel);
    v("_maxLevel", _maxLevel);
    v("_baseSpeed", _baseSpeed);
    v("_increaseSpeedByLevel", _increaseSpeedByLevel);
  }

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
  // The walking speed of every helper at the current level.
  float Speed() const { return _currentSpeed; }

  // Raised after each upgrade, once the new Speed holds.
  platform::Event<> OnSpeedChanged;

 private:
  // Worked out in 64 bits: a level restored from an edited save may be far above the ceiling.
  int Price() const {
    return platform::ClampToInt(_baseCost + std::int64_t{_currentLevel} * _increaseCostByLevel);
  }
  // A bought level walks exactly as fast as the same level restored at a later start.
  float SpeedAt(int level) const {
    return _baseSpeed + _increaseSpeedByLevel * static_cast<float>(level);
  }
  std::string Key() const;

  std::string _icon;
  std::string _upgradeName = "HELPERS SPEED";
  int _baseCost = 50;
  int _increaseCostByLevel = 50;
  int _maxLevel = 5;
  float _baseSpeed = 2.5f;
  float _increaseSpeedByLevel = 0.5f;
  ResourceController* _resourceController = nullptr;
  HelpersManager* _helpersManager = nullptr;
  LevelController* _levelController = nullptr;
  int _currentLevel = 1;
  float _currentSpeed = 3.0f;
};
