/*
 * Sells an entry's next level and keeps the level reached in the preferences. Construct has to
 * come first, because the key needs the level controller and the balance needs the resource
 * controller.
 */
#include "shop/levelled_upgrade.h"

#include <cstdint>
#include <utility>

#include "platform/core/component.h"
#include "platform/store/int_at_least.h"
#include "platform/store/preference_store.h"
#include "production/resource_controller.h"
#include "shell/level_controller.h"

LevelledUpgrade::LevelledUpgrade(platform::Component& owner, std::string PreferenceKeys::*suffix,
                                 Defaults defaults)
    : _owner(&owner),
      _suffix(suffix),
      _upgradeName(std::move(defaults.upgradeName)),
      _baseCost(defaults.baseCost),
      _increaseCostByLevel(defaults.increaseCostByLevel),
      _maxLevel(defaults.maxLevel),
      _currentLevel(defaults.level) {}

std::string LevelledUpgrade::Key() const {
  // The suffix is a pointer to member, applied to the controller's key set on each call.
  return _levelController->Key(_owner->Name(), _levelController->Keys().*_suffix);
}

void LevelledUpgrade::RestoreLevel() {
  _currentLevel = platform::GetIntAtLeast(_owner->Prefs(), Key(), _currentLevel, 1);
}

bool LevelledUpgrade::CanUpgrade() {
  return CanBuyNow() && _currentLevel < _maxLevel && _resourceController->Coins() >= Price();
}

UpgradeData LevelledUpgrade::GetUpgradeData() {
  return UpgradeData::Levelled(this, _upgradeName, _icon, Price(), _currentLevel, _maxLevel);
}

void LevelledUpgrade::Upgrade() {
  // Taken before the level rises, because Price depends on it: with base and step both 50, going
  // from level 1 to 2 costs 100, while a later reading would give 150.
  const int price = Price();
  _currentLevel += 1;
  _owner->Prefs().SetInt(Key(), _currentLevel);
  _owner->Prefs().Save();
  OnLevelBought();
  _resourceController->AddCoins(-std::int64_t{price});
}
