#pragma once

#include "platform/data/settings_asset.h"

// Tuning of the player's walk: top speed at full stick deflection and how fast it is reached
// and given up.
struct PlayerMoveSettings : platform::SettingsAsset {
  float Speed = 6.0f;                  // units per second
  float AccelerationDuration = 0.25f;  // seconds from 0 to Speed
  float DecelerationDuration = 0.2f;   // seconds from Speed to 0

  template <class V>
  void VisitFields(V& v) {
    v("Speed", Speed);
    v("AccelerationDuration", AccelerationDuration);
    v("DecelerationDuration", DecelerationDuration);
  }
};
