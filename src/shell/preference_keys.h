/*
 * Supplies default key endings that data can replace field by field; with "Cost",
 * LevelController::Key turns object "A" under controller "B" into "ABCost".
 */
#pragma once

#include <string>

#include "platform/data/settings_asset.h"

// The suffixes of the per-object keys of saved progress.
struct PreferenceKeys : platform::SettingsAsset {
  // Changing a suffix changes the stored key, so progress saved under the old one is no longer
  // found.
  std::string CostKey = "Cost";
  std::string BuildKey = "Build";
  std::string CapacityKey = "Capacity";
  std::string OpenKey = "Open";
  std::string ContributionKey = "Contribution";
  std::string LevelKey = "Level";
  std::string SpeedKey = "Speed";

  template <class V>
  void VisitFields(V& v) {
    v("CostKey", CostKey);
    v("BuildKey", BuildKey);
    v("CapacityKey", CapacityKey);
    v("OpenKey", OpenKey);
    v("ContributionKey", ContributionKey);
    v("LevelKey", LevelKey);
    v("SpeedKey", SpeedKey);
  }
};
