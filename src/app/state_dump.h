#pragma once

#include <nlohmann/json.hpp>

#include "platform/preference_store.h"

class Game;

// The state of a running game as JSON: the level flow, the farm and every key of the
// preference store. Scripts and tests read it; its keys are a stable interface.
nlohmann::json DumpState(Game& game);
// Every key of the preference store with its value.
nlohmann::json DumpPrefs(const platform::PreferenceStore& prefs);
