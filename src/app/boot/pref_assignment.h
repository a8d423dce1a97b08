#pragma once

#include <string>
#include <vector>

#include "platform/core/preference_store.h"
#include "platform/core/result.h"

// One KEY=VALUE of the command line's --pref: a value written into the saved progress before the
// game starts. VALUE is an int when it is an integer, a float when it has a decimal point and
// reads as a finite number, and otherwise a string.
struct PrefAssignment {
  std::string key;
  platform::PreferenceStore::Value value;
};

// Fails, saying why, on text without '=' or with an empty key, and on an integer too large for
// an int.
platform::Result<PrefAssignment> ParsePrefAssignment(const std::string& text);

// Writes every assignment in order (a later one for the same key wins) and asks for a save.
void ApplyPrefs(platform::PreferenceStore& prefs, const std::vector<PrefAssignment>& assignments);
