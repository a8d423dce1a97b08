#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "shop/levelled_upgrade.h"

class HelpersManager;

// The helpers' speed upgrade, a levelled shop entry: each level makes every helper walk faster.
// It can be bought once at least one helper is hired, up to its highest level.
class HelpersSpeedUpgradeContoller : public platform::Component, public LevelledUpgrade {
 public:
  HelpersSpeedUpgradeContoller()
      : LevelledUpgrade(*this, &PreferenceKeys::SpeedKey, {.upgradeName = "HELPERS SPEED"}) {}

  template <class V>
  void VisitFields(V& v) {
    VisitOffer(v);
    VisitMaxLevel(v);
    v("_baseSpeed", _baseSpeed);
    v("_increaseSpeedByLevel", _increaseSpeedByLevel);
  }

  // Called by the staff manager when it is enabled: restores the level (1 in a new game).
  void Init(HelpersManager* helpersManager);

  // The walking speed of every helper at the current level.
  float Speed() const { return _currentSpeed; }

  // Raised after each upgrade, once the new Speed holds.
  platform::Event<> OnSpeedChanged;

 private:
  // At least one helper is hired.
  bool CanBuyNow() const override;
  void OnLevelBought() override;
  // A bought level walks exactly as fast as the same level restored at a later start.
  float SpeedAt(int level) const {
    return _baseSpeed + _increaseSpeedByLevel * static_cast<float>(level);
  }

  float _baseSpeed = 2.5f;
  float _increaseSpeedByLevel = 0.5f;
  HelpersManager* _helpersManager = nullptr;
  float _currentSpeed = 3.0f;
};
