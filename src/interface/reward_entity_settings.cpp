/*
 * Checks the ranges and the delay of a reward burst's settings and rejects bad values under the
 * name of their field.
 */
#include "interface/reward_entity_settings.h"

#include "platform/data/reflection.h"

namespace Rodizirezar::Effects {

namespace {

void CheckRange(const platform::JsonFieldReader& read, const char* name,
                const Core::RangeFloat& range, bool time) {
  // Equal bounds pass, while 0.5 to 0.3 fails. The negated comparison also rejects NaN, which a
  // plain Min > Max would let through.
  if (!(range.Min <= range.Max))
    read.Reject(name, "Min " + platform::NumberText(range.Min) + " is above Max " +
                          platform::NumberText(range.Max));
  // Testing Min is enough, since a Max at or above it cannot be negative either.
  if (time && !(range.Min >= 0.0f))
    read.Reject(name, "Min " + platform::NumberText(range.Min) + " is below 0 seconds");
}

}  // namespace

void RewardEntitySettings::CheckFields(const platform::JsonFieldReader& read) const {
  CheckRange(read, "BurstRadiusMultiplier", BurstRadiusMultiplier, false);
  CheckRange(read, "TimeToScatterPoint", TimeToScatterPoint, true);
  CheckRange(read, "TimeToFinalPoint", TimeToFinalPoint, true);
  if (!(DisableAfterSeconds >= 0.0f))
    read.Reject("DisableAfterSeconds",
                platform::NumberText(DisableAfterSeconds) + " is below 0 seconds");
}

}  // namespace Rodizirezar::Effects
