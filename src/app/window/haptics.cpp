/*
 * Opens a rumble device lazily on the first pulse, remembers the outcome, and plays each pulse
 * within fixed limits.
 */
#include "app/window/haptics.h"

#include <algorithm>

#include <SDL.h>

HapticPlayer::~HapticPlayer() {
  if (_device) SDL_HapticClose(_device);
  if (_tried) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool HapticPlayer::Open() {
  if (_tried) return _device != nullptr;
  // Set before the attempt, so a failed search is not repeated on every later pulse.
  _tried = true;
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return false;
  for (int i = 0; i < SDL_NumHaptics() && !_device; ++i) {
    _device = SDL_HapticOpen(i);
    if (_device && SDL_HapticRumbleInit(_device) != 0) {
      SDL_HapticClose(_device);
      _device = nullptr;
    }
  }
  return _device != nullptr;
}

void HapticPlayer::Play(const HapticPulse& pulse) {
  if (!Open()) return;
  // Clamped before the cast, since a negative time has no unsigned value; 6 s plays as 5000 ms.
  const auto ms = static_cast<Uint32>(std::clamp(pulse.seconds, 0.0, 5.0) * 1000.0);
  SDL_HapticRumblePlay(_device, std::clamp(pulse.strength, 0.0f, 1.0f), ms);
}
