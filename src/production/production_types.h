#pragma once

#include "platform/data/type_registry.h"

// Registers the components and settings of energy production and coins that the game's data may
// name.
void RegisterProductionTypes(platform::TypeRegistry& registry);
