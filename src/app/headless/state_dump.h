#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/store/preference_store.h"

class Game;

// The state of a running game as JSON: every key the engine layer and the subsystems register
// (the level flow, the farm, every key of the preference store). Scripts and tests read it; its
// keys are a stable interface. Given a top-level key, only that key is gathered, so that a check
// made every frame stays cheap.
nlohmann::json DumpState(Game& game, std::string_view onlyKey = {});
// Every key of the preference store with its value.
nlohmann::json DumpPrefs(const platform::PreferenceStore& prefs);

// Writes a state as indented JSON to a file, or to standard output for "-".
bool WriteStateFile(const nlohmann::json& state, const std::string& target);
