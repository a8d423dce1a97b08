#pragma once

#include "platform/data/state_registry.h"

// Registers the shared utilities' state keys: "time" (the time scale and whether a freeze holds
// it) and "ik" (while a character's limbs are pinned by an IKCharUpdater).
void RegisterUtilitiesState(platform::StateRegistry& registry);
