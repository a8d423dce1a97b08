#pragma once

struct _SDL_Haptic;

// One buzz of the device: strength 0..1 for a time.
struct HapticPulse {
  float strength = 0.5f;
  double seconds = 0.05;
};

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
