#pragma once

#include "platform/data/type_registry.h"

// Registers every component and settings type that the game's data may name: the engine
// layer's, each subsystem's and the composition root's own.
void RegisterGameTypes(platform::TypeRegistry& registry);
