#pragma once

#include <optional>
#include <vector>

#include "interface/haptic_type.h"

namespace platform {
class Engine;
}

// One buzz of the device: a strength of 0..1 for a time.
struct HapticPulse {
  float strength = 0.5f;
  double seconds = 0.05;
};

// How a pattern of the game feels on a device that can only rumble; None has no feel.
std::optional<HapticPulse> PulseFor(HapticType type);

// Takes the patterns the game's haptic manager let through since the last call, as pulses,
// oldest first; the game's queue is empty afterwards.
std::vector<HapticPulse> TakeHapticPulses(platform::Engine& engine);
