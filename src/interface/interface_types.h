#pragma once

#include "platform/data/type_registry.h"

// Registers the interface framework's components (states, panels, input, effects, haptics) that the
// game's data may name.
void RegisterInterfaceTypes(platform::TypeRegistry& registry);
