#pragma once

// The haptic patterns a device offers.
enum class HapticType {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  None = 7,
};

// "LightImpact" and so on; "?" for a value outside the enumeration.
const char* HapticTypeName(HapticType type);
