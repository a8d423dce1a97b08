/*
 * Turns the game's queued haptic patterns into plain strength and time pairs, draining each
 * manager's queue and dropping patterns without a feel.
 */
#include "app/window/haptic_requests.h"

#include "interface/haptic_manager.h"
#include "platform/core/engine.h"

std::optional<HapticPulse> PulseFor(HapticType type) {
  switch (type) {
    case HapticType::Selection:
      return HapticPulse{0.25f, 0.02};
    case HapticType::LightImpact:
      return HapticPulse{0.35f, 0.03};
    case HapticType::MediumImpact:
      return HapticPulse{0.6f, 0.04};
    case HapticType::HeavyImpact:
      return HapticPulse{1.0f, 0.06};
    case HapticType::Success:
      return HapticPulse{0.5f, 0.08};
    case HapticType::Warning:
      return HapticPulse{0.7f, 0.12};
    case HapticType::Failure:
      return HapticPulse{0.9f, 0.18};
    case HapticType::None:
      break;
  }
  // Reached by None and by a value outside the enum; the caller then adds no pulse.
  return std::nullopt;
}

// With several managers the pulses come grouped by manager, not merged by time.
std::vector<HapticPulse> TakeHapticPulses(platform::Engine& engine) {
  std::vector<HapticPulse> pulses;
  for (HapticManager* manager : engine.FindAll<HapticManager>())
    for (HapticType type : manager->TakePending())
      if (auto pulse = PulseFor(type)) pulses.push_back(*pulse);
  return pulses;
}
