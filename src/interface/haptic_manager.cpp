#include "interface/haptic_manager.h"

#include "platform/core/time.h"

const char* HapticTypeName(HapticType type) {
  switch (type) {
    case HapticType::Selection:
      return "Selection";
    case HapticType::Success:
      return "Success";
    case HapticType::Warning:
      return "Warning";
    case HapticType::Failure:
      return "Failure";
    case HapticType::LightImpact:
      return "LightImpact";
    case HapticType::MediumImpact:
      return "MediumImpact";
    case HapticType::HeavyImpact:
      return "HeavyImpact";
    case HapticType::None:
      return "None";
  }
  return "?";
}

void HapticManager::Vibrate(HapticType hapticType) {
  if (_muted) return;
  const double now = Time().gameTime;
  // Frame times that add up to the interval count as the whole interval.
  constexpr double kTolerance = 1e-6;
  if (now - hapticFeedbackCooldownTimeCheckpoint + kTolerance < minTimeBetweenHaptic) return;
  hapticFeedbackCooldownTimeCheckpoint = now;
  if (hapticType == HapticType::None) return;
  _pending.push_back(hapticType);
  while (_pending.size() > kMaxQueuedPatterns) _pending.pop_front();
}

std::vector<HapticType> HapticManager::TakePending() {
  std::vector<HapticType> out(_pending.begin(), _pending.end());
  _pending.clear();
  return out;
}

void HapticManager::OnDisabled() {
  // The device's haptics are released; what was not played yet is not played any more.
  _deviceReady = false;
  _pending.clear();
}
