#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/mathf.h"
#include "shop/levelled_upgrade.h"

namespace platform {
class JsonFieldReader;
}

class HelpersManager;

// The helpers' capacity upgrade, a levelled shop entry: each level lets every helper carry one
// battery more. It can be bought once at least one helper is hired, up to its highest level.
class HelpersCapacityUpgradeController : public platform::Component, public LevelledUpgrade {
 public:
  HelpersCapacityUpgradeController()
      : LevelledUpgrade(*this, &PreferenceKeys::LevelKey, {.upgradeName = "HELPERS CAPACITY"}) {}

  template <class V>
  void VisitFields(V& v) {
    VisitOffer(v);
    VisitMaxLevel(v);
    v("_baseCapacity", _baseCapacity);
    v("_increaseCapacityByLevel", _increaseCapacityByLevel);
  }
  // A helper must be able to carry at least one battery at every level it can reach.
  void CheckFields(const platform::JsonFieldReader& read) const;

  // Called by the staff manager when it is enabled: restores the level (1 in a new game).
  void Init(HelpersManager* helpersManager);

  // The load limit of every helper at the current level.
  int Capacity() const { return _currentCapacity; }

  // Raised after each upgrade, once the new Capacity holds.
  platform::Event<> OnCapacityChanged;

 private:
  // At least one helper is hired.
  bool CanBuyNow() const override;
  void OnLevelBought() override;
  // Worked out in 64 bits: a level restored from an edited save may be far above the ceiling.
  int CapacityAt(int level) const {
    return platform::ClampToInt(std::int64_t{_baseCapacity} + level - _increaseCapacityByLevel);
  }

  int _baseCapacity = 3;
  int _increaseCapacityByLevel = 1;
  HelpersManager* _helpersManager = nullptr;
  int _currentCapacity = 3;
};
