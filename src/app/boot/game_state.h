#pragma once

#include "platform/data/state_registry.h"

// Registers every state key and happening the game shows: the engine layer's and each
// subsystem's.
void RegisterGameState(platform::StateRegistry& registry);
