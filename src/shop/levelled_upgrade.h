#pragma once

#include <cstdint>
#include <string>

#include "platform/core/mathf.h"
#include "shell/preference_keys.h"
#include "shop/i_upgradable.h"
#include "shop/upgrade_data.h"

namespace platform {
class Component;
}

class LevelController;
class ResourceController;

// A shop entry bought level by level up to a ceiling (the carry limit, the cashier's speed, the
// helpers' capacity and speed): its name, icon and price steps, its level kept under the entry's
// key of saved progress, and a purchase, whose steps every such entry takes in one order. The
// price of the step from level L is _baseCost + L x _increaseCostByLevel.
//
// An entry's component derives from it beside platform::Component and forwards its editor
// fields to it; what a level is worth (a load limit, a speed, a service time) and any
// precondition of its own stay the entry's.
class LevelledUpgrade : public IUpgradable {
 public:
  // The editor fields' values until data sets them.
  struct Defaults {
    std::string upgradeName;
    int level = 1;
    int maxLevel = 5;
    int baseCost = 50;
    int increaseCostByLevel = 50;
  };

  void Construct(ResourceController* resourceController, LevelController* levelController) {
    _resourceController = resourceController;
    _levelController = levelController;
  }

  // Buys the next level, checking nothing (the shop asks CanUpgrade first): the level rises and
  // is saved; OnLevelBought gives the entry's value for the new level and tells whoever listens;
  // the price shown before is taken last. So whoever hears of the purchase, the balance's
  // listeners included, finds it whole and saved, and all of it reaches the disk in the frame's
  // one commit.
  void Upgrade() final;
  UpgradeData GetUpgradeData() final;
  // The entry's own precondition holds, the level is below the ceiling and the balance covers
  // the price.
  bool CanUpgrade() final;

  int CurrentLevel() const { return _currentLevel; }
  int MaxLevel() const { return _maxLevel; }

 protected:
  // `owner`: the entry's component. `suffix`: its key's suffix among the level's PreferenceKeys.
  LevelledUpgrade(platform::Component& owner, std::string PreferenceKeys::*suffix,
                  Defaults defaults);

  // The offer's editor fields: name, icon and price steps.
  template <class V>
  void VisitOffer(V& v) {
    v("_icon", _icon);
    v("_upgradeName", _upgradeName);
    v("_baseCost", _baseCost);
    v("_increaseCostByLevel", _increaseCostByLevel);
  }
  // The ceiling, under the entry's own field name.
  template <class V>
  void VisitMaxLevel(V& v, const char* name = "_maxLevel") {
    v(name, _maxLevel);
  }
  // The level, for an entry whose starting level is an editor field, under its own name.
  template <class V>
  void VisitLevel(V& v, const char* name) {
    v(name, _currentLevel);
  }

  // The level saved under the entry's key; the current one when none is saved. A saved level
  // below 1 is none that play reaches: it is read as 1 and reported; one above the ceiling is
  // kept. REQUIRES: Construct.
  void RestoreLevel();

  // What the entry asks of a purchase beside the ceiling and the balance.
  virtual bool CanBuyNow() const { return true; }
  // A level was bought and saved, its price not yet taken.
  virtual void OnLevelBought() {}

 private:
  std::string Key() const;
  // Worked out in 64 bits: a level restored from an edited save may be far above the ceiling.
  int Price() const {
    return platform::ClampToInt(_baseCost + std::int64_t{_currentLevel} * _increaseCostByLevel);
  }

  platform::Component* _owner;
  std::string PreferenceKeys::*_suffix;
  std::string _icon;
  std::string _upgradeName;
  int _baseCost;
  int _increaseCostByLevel;
  int _maxLevel;
  ResourceController* _resourceController = nullptr;
  LevelController* _levelController = nullptr;
  int _currentLevel;
};
