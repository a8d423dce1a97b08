/*
 * Holds the values that TextPopUp reads when it is shown and while it fades, with defaults for
 * each. VisitFields pairs every field with its name, and CheckFields sets the limits on the
 * durations, scale type and vibrations.
 */
#pragma once

#include <glm/vec3.hpp>

#include "platform/data/settings_asset.h"

namespace platform {
class JsonFieldReader;
}

namespace Rodizirezar::Effects {

// How a text pop-up moves, scales, fades and how long it lives.
struct TextPopUpSettings : platform::SettingsAsset {
  // CheckFields accepts the range from None to Punch, so a new value beyond Punch needs that bound
  // moved too.
  enum class ScaleType { None = 0, Linear = 1, Punch = 2 };

  template <class V>
  void VisitFields(V& v) {
    v("_localOffset", _localOffset);
    v("applyMoveUp", applyMoveUp);
    v("UpDistance", UpDistance);
    v("MoveUpDuration", MoveUpDuration);
    v("scaleType", scaleType);
    v("PunchScaleFactor", PunchScaleFactor);
    v("LinearScaleFactor", LinearScaleFactor);
    v("ScaleDuration", ScaleDuration);
    v("PunchVibrationsCount", PunchVibrationsCount);
    v("applyFade", applyFade);
    v("FadeDuration", FadeDuration);
    v("DestroyAfterSeconds", DestroyAfterSeconds);
  }
  void CheckFields(const platform::JsonFieldReader& read) const;

  // Only x and y are used.
  glm::vec3 _localOffset{0.0f};
  bool applyMoveUp = true;
  float UpDistance = 500.0f;  // interface units
  float MoveUpDuration = 2.0f;
  ScaleType scaleType = ScaleType::Punch;
  float PunchScaleFactor = 0.1f;
  float LinearScaleFactor = 1.5f;
  float ScaleDuration = 1.0f;
  int PunchVibrationsCount = 6;
  bool applyFade = true;
  float FadeDuration = 2.25f;
  // Counted from Show(), not from the end of the fade: the defaults leave 0.25 seconds after it,
  // and a value below FadeDuration cuts the fade short.
  float DestroyAfterSeconds = 2.5f;
};

}  // namespace Rodizirezar::Effects
