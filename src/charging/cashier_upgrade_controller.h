#pragma once

#include "platform/core/component.h"
#include "shop/levelled_upgrade.h"

class ICashierStaff;

// The cashier speed upgrade, a levelled shop entry: each level takes a step off the time one
// service takes. It can be bought only once the cashier is hired, up to its highest level.
class CashierUpgradeController : public platform::Component, public LevelledUpgrade {
 public:
  CashierUpgradeController()
      : LevelledUpgrade(*this, &PreferenceKeys::LevelKey, {.upgradeName = "CASHIER SPEED"}) {}

  template <class V>
  void VisitFields(V& v) {
    VisitOffer(v);
    VisitMaxLevel(v);
    v("_baseServiceDuration", _baseServiceDuration);
    v("_downgradeDurationByLevel", _downgradeDurationByLevel);
  }

  // Called by the staff manager when it is enabled: restores the level (1 in a new game).
  void Init(ICashierStaff* helpersManager);

  // Seconds one service takes at the current level.
  float ServiceDuration() const { return _currentServiceDuration; }

 private:
  // The cashier is hired.
  bool CanBuyNow() const override;
  // The seated cashier reads the new service time from its next frame on.
  void OnLevelBought() override { ComputeServiceDuration(); }
  void ComputeServiceDuration();

  float _baseServiceDuration = 2.0f;
  float _downgradeDurationByLevel = 0.25f;
  ICashierStaff* _helpersManager = nullptr;
  float _currentServiceDuration = 1.75f;
};
