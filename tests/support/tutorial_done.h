#pragma once

// The first-play guidance with every stage done, for farm tests about something else: a fresh
// data folder otherwise starts guided play, which holds the game back (the first plant dirty and
// idle, the unbuilt plants hidden, no cars until the storage stage ends). Whole-game scripts seed
// the same flags with the program's --pref (see README.md).

#include <array>
#include <string>
#include <vector>

#include "app/boot/pref_assignment.h"
#include "platform/core/preference_store.h"

namespace test_support {

inline constexpr std::array<const char*, 7> kTutorialStageFlags = {
    "ClearingTutorial",    "StorageTutorial", "VisitorTutorial", "OpenNewPanelTutorial",
    "ShopTriggerZoneOpen", "CashierTutorial", "HelperTutorial"};

// For a store a test owns.
inline void SeedTutorialDone(platform::PreferenceStore& prefs) {
  for (const char* flag : kTutorialStageFlags) prefs.SetInt(flag, 1);
}

// For Game::Options::prefs.
inline std::vector<PrefAssignment> TutorialDonePrefs() {
  std::vector<PrefAssignment> prefs;
  for (const char* flag : kTutorialStageFlags) prefs.push_back({flag, 1});
  return prefs;
}

// For the program's command line.
inline std::string TutorialDoneArguments() {
  std::string arguments;
  for (const char* flag : kTutorialStageFlags) arguments += std::string(" --pref ") + flag + "=1";
  return arguments;
}

}  // namespace test_support
