#pragma once

#include "platform/data/state_registry.h"

// Registers energy production's state keys, "coins", "storage" and "plants" (with their extra
// panels), and its happenings (production_happenings.h).
void RegisterProductionState(platform::StateRegistry& registry);
