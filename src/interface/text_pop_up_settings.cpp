/*
 * Rejects pop-up settings with a negative duration, an unknown scale type or no punch vibrations.
 */
#include "interface/text_pop_up_settings.h"

#include "platform/data/reflection.h"

namespace Rodizirezar::Effects {

void TextPopUpSettings::CheckFields(const platform::JsonFieldReader& read) const {
  const std::pair<const char*, float> durations[] = {{"MoveUpDuration", MoveUpDuration},
                                                     {"ScaleDuration", ScaleDuration},
                                                     {"FadeDuration", FadeDuration},
                                                     {"DestroyAfterSeconds", DestroyAfterSeconds}};
  // The negated test also catches NaN; 0 seconds passes.
  for (const auto& [name, seconds] : durations)
    if (!(seconds >= 0.0f)) read.Reject(name, platform::NumberText(seconds) + " is below 0 seconds");
  // A value outside the enumeration would match no case in TextPopUp::Show, and the pop-up would
  // silently not scale.
  if (scaleType < ScaleType::None || scaleType > ScaleType::Punch)
    read.Reject("scaleType", "must be 0 (None), 1 (Linear) or 2 (Punch)");
  // Checked whatever the scale type is.
  if (PunchVibrationsCount < 1)
    read.Reject("PunchVibrationsCount", std::to_string(PunchVibrationsCount) + " is below 1");
}

}  // namespace Rodizirezar::Effects
