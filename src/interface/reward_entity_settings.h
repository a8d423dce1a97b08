#pragma once

#include "platform/data/settings_asset.h"
#include "utilities/range.h"

namespace platform {
class JsonFieldReader;
}

namespace Rodizirezar::Effects {

// How far the icons of a reward burst scatter, how long they take, and how long they stay.
struct RewardEntitySettings : platform::SettingsAsset {
  template <class V>
  void VisitFields(V& v) {
    v("BurstRadiusMultiplier", BurstRadiusMultiplier);
    v("TimeToScatterPoint", TimeToScatterPoint);
    v("TimeToFinalPoint", TimeToFinalPoint);
    v("DisableAfterSeconds", DisableAfterSeconds);
  }
  // Each range must have its minimum at or below its maximum, and the times must not be
  // negative.
  void CheckFields(const platform::JsonFieldReader& read) const;

  Core::RangeFloat BurstRadiusMultiplier{100.0f, 200.0f};  // interface units
  Core::RangeFloat TimeToScatterPoint{0.3f, 0.5f};
  Core::RangeFloat TimeToFinalPoint{0.5f, 0.8f};
  float DisableAfterSeconds = 2.0f;
};

}  // namespace Rodizirezar::Effects
