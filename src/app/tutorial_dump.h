#pragma once

#include <nlohmann/json.hpp>

namespace platform {
class Engine;
}

// The state dump's keys of the first-play guidance and the cameras: "tutorial" (while the level
// has one: the chain's stage, what the pointer stands on, the storage stage's count) and "camera"
// (the camera shown).
void DumpTutorial(platform::Engine& engine, nlohmann::json& state);
