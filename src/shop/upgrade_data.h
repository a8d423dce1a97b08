#pragma once

#include <string>

class IUpgradable;

// A snapshot of one shop entry's current offer. Made fresh by every GetUpgradeData call; the
// caller uses it at once and keeps no reference.
class UpgradeData {
 public:
  int Cost = 0;
  int CurrentLevel = 0;
  int MaxLevel = 0;
  bool IsOpen = false;
  bool NeedCheckMark = false;
  bool NeedLevelText = false;
  std::string Name;
  std::string Icon;  // the name of the entry's picture
  IUpgradable* Upgradable = nullptr;
};
