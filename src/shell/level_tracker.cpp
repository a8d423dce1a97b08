#include "shell/level_tracker.h"

#include <algorithm>

#include "platform/store/int_at_least.h"

namespace Rodizirezar::Core {

void LevelTracker::Initialize() {
  // Held as SetLevel holds every later change: a level below 1 has no scene to load.
  level = platform::GetIntAtLeast(_prefs, LEVEL_PLAYER_PREFS_KEY, DEFAULT_LEVEL, 1);
}

void LevelTracker::SetLevel(int value) {
  if (value <= 0) return;
  level = value;
  // Written without a save of its own: the next save by anyone, or the quit, makes it durable.
  _prefs.SetInt(LEVEL_PLAYER_PREFS_KEY, value);
  OnLevelChange.Raise();
}

void LevelTracker::SetProgress(float value) {
  progress = std::clamp(value, 0.0f, 1.0f);
  OnProgressChange.Raise();
}

}  // namespace Rodizirezar::Core
