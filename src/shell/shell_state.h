#pragma once

#include "platform/data/state_registry.h"

// Registers the game shell's state keys: "levelState" and "level" (the level flow), "analytics"
// (the last level event prepared, while the hooks are there) and "settings" (the player's
// switches).
void RegisterShellState(platform::StateRegistry& registry);
