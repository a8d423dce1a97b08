#pragma once

#include <string>

#include "platform/data/settings_asset.h"
#include "platform/motion/animation_curve.h"

// How dirt rises and is cleaned, and how it shows as dust.
struct MudSettings : platform::SettingsAsset {
  platform::AnimationCurve MaterialOpacityCurve;
  std::string OpacityName = "_opacity";
  float DirtyingDuration = 30.0f;
  float ClearingDuration = 2.0f;
  float Delay = 5.0f;

  template <class V>
  void VisitFields(V& v) {
    v("MaterialOpacityCurve", MaterialOpacityCurve);
    v("OpacityName", OpacityName);
    v("DirtyingDuration", DirtyingDuration);
    v("ClearingDuration", ClearingDuration);
    v("Delay", Delay);
  }
};
