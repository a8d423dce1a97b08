#pragma once

#include <string>
#include <utility>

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
  // The picture of what must be built before the entry can be bought; empty when nothing is.
  std::string Requires;
  IUpgradable* Upgradable = nullptr;

  // The record of an entry bought again and again until its level reaches the ceiling.
  static UpgradeData Levelled(IUpgradable* entry, std::string name, std::string icon, int cost,
                              int level, int maxLevel) {
    UpgradeData data;
    data.Cost = cost;
    data.CurrentLevel = level;
    data.MaxLevel = maxLevel;
    data.IsOpen = true;
    data.NeedLevelText = true;
    data.Name = std::move(name);
    data.Icon = std::move(icon);
    data.Upgradable = entry;
    return data;
  }
  // The record of an entry bought once (staff hired).
  static UpgradeData HireOnce(IUpgradable* entry, std::string name, std::string icon, int cost,
                              bool isOpen) {
    UpgradeData data;
    data.Cost = cost;
    data.IsOpen = isOpen;
    data.NeedCheckMark = true;
    data.Name = std::move(name);
    data.Icon = std::move(icon);
    data.Upgradable = entry;
    return data;
  }
};
