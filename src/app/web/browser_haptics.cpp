// The haptic player of the browser build: the device's vibration, where the browser has it
// (navigator.vibrate); elsewhere nothing happens, as without a haptic device in the window.

#include <algorithm>

#include <emscripten.h>

#include "app/window/haptics.h"

namespace {

EM_JS(void, Vibrate, (int milliseconds), {
  if (navigator.vibrate) navigator.vibrate(milliseconds);
});

}  // namespace

HapticPlayer::~HapticPlayer() = default;

bool HapticPlayer::Open() { return true; }

void HapticPlayer::Play(const HapticPulse& pulse) {
  // A pulse's strength has no say here: the browser's vibration is on or off.
  Vibrate(static_cast<int>(std::clamp(pulse.seconds, 0.0, 5.0) * 1000.0));
}
