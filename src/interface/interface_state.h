#pragma once

#include "platform/data/state_registry.h"

// Registers the interface framework's state keys: "ui" (the interface states as shown), "input"
// (taps and swipes), "effects" (counts of the feedback effects alive) and "progressPanel" (while
// a level progress panel is enabled).
void RegisterInterfaceState(platform::StateRegistry& registry);
