#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/store/preference_store.h"

class Game;

// The state of a running game as JSON: the level flow, the farm and every key of the
// preference store. Scripts and tests read it; its keys are a stable interface.
nlohmann::json DumpState(Game& game);
// Every key of the preference store with its value.
nlohmann::json DumpPrefs(const platform::PreferenceStore& prefs);

// Writes a state as indented JSON to a file, or to standard output for "-".
bool WriteStateFile(const nlohmann::json& state, const std::string& target);
