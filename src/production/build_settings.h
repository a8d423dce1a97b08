#pragma once

#include "platform/data/settings_asset.h"

// The build punch shared by every build site.
struct BuildSettings : platform::SettingsAsset {
  float DoPunchScaleDuration = 0.75f;
  float ScaleMultiplier = 0.15f;

  template <class V>
  void VisitFields(V& v) {
    v("DoPunchScaleDuration", DoPunchScaleDuration);
    v("ScaleMultiplier", ScaleMultiplier);
  }
};
