#pragma once

#include "app/window/haptic_requests.h"

struct _SDL_Haptic;

// Plays pulses on the first haptic device SDL finds that can rumble; without one, nothing
// happens. The device is opened on the first pulse.
class HapticPlayer {
 public:
  HapticPlayer() = default;
  ~HapticPlayer();
  HapticPlayer(const HapticPlayer&) = delete;
  HapticPlayer& operator=(const HapticPlayer&) = delete;

  void Play(const HapticPulse& pulse);

 private:
  bool Open();

  _SDL_Haptic* _device = nullptr;
  bool _tried = false;
};
