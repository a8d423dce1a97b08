#pragma once

#include <string>

#include "platform/store/preference_store.h"

namespace platform {

// The int saved under `key`, or `defaultValue` when there is none, held to at least `min`. A
// saved value below `min` is one play never writes (an edited or damaged save): it is read as
// `min` and reported in the log, naming the key, while the store keeps the saved value until the
// key is next written.
int GetIntAtLeast(const PreferenceStore& prefs, const std::string& key, int defaultValue, int min);

}  // namespace platform
