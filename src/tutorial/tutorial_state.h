#pragma once

#include "platform/data/state_registry.h"

// Registers the first-play guidance's state key, "tutorial" (while the level has one: the
// chain's stage, what the pointer stands on, the storage stage's count).
void RegisterTutorialState(platform::StateRegistry& registry);
