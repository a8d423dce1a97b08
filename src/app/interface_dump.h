#pragma once

#include <nlohmann/json.hpp>

namespace platform {
class Engine;
}

// The state dump's keys of the interface framework and the service hooks: "ui", "input",
// "analytics" and "settings", each present when the hub that serves it is.
void DumpInterfaceState(platform::Engine& engine, nlohmann::json& state);
