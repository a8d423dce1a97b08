/*
 * Raises a too-low stored int as it is read, through const access to the store.
 */
#include "platform/store/int_at_least.h"

#include "platform/core/log.h"

namespace platform {

int GetIntAtLeast(const PreferenceStore& prefs, const std::string& key, int defaultValue, int min) {
  const int saved = prefs.GetInt(key, defaultValue);
  // An absent key yields defaultValue unclamped and unlogged: default 0 with min 1 returns 0.
  if (saved >= min || !prefs.HasKey(key)) return saved;
  LogWarning("Saved \"" + key + "\" is " + std::to_string(saved) + ", below " +
             std::to_string(min) + ": " + std::to_string(min) + " is used instead");
  return min;
}

}  // namespace platform
