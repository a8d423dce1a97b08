#pragma once

#include <nlohmann/json.hpp>

#include "platform/data/state_registry.h"

namespace platform {

class PreferenceStore;

// Registers the state keys of the engine itself: "gameTime" (seconds of game time), "scenes"
// (the names of the open scenes) and "prefs" (every key of the preference store).
void RegisterEngineState(StateRegistry& registry);

// Every key of the preference store with its value.
nlohmann::json PrefsState(const PreferenceStore& prefs);

}  // namespace platform
