#pragma once

#include "platform/core/event.h"
#include "platform/store/preference_store.h"

namespace Rodizirezar::Core {

// The level number (1-based, stored under "Level") and the progress of the current level.
class LevelTracker {
 public:
  static constexpr int DEFAULT_LEVEL = 1;
  static constexpr const char* LEVEL_PLAYER_PREFS_KEY = "Level";

  explicit LevelTracker(platform::PreferenceStore& prefs) : _prefs(prefs) {}

  // Reads the stored level; one below 1 is read as 1 and reported.
  void Initialize();

  int Level() const { return level; }
  // Values below 1 are refused without a message; an accepted value is written at once.
  void SetLevel(int value);
  float Progress() const { return progress; }
  // Clamped to [0, 1]; raises OnProgressChange on every write.
  void SetProgress(float value);

  platform::Event<> OnLevelChange;
  platform::Event<> OnProgressChange;

 private:
  platform::PreferenceStore& _prefs;
  int level = DEFAULT_LEVEL;
  float progress = 0.0f;
};

}  // namespace Rodizirezar::Core
