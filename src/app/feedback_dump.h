#pragma once

#include <nlohmann/json.hpp>

namespace platform {
class Engine;
}

// The state dump's keys of the feedback effects, the level progress panel and time control:
// "effects" (counts of what is alive), "progressPanel" (while a panel is enabled) and "time".
void DumpFeedback(platform::Engine& engine, nlohmann::json& state);
