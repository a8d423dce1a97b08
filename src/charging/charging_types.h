#pragma once

#include "platform/data/type_registry.h"

// Registers the components of charging and visitors (stations, visitors, cash register, cashier)
// that the game's data may name.
void RegisterChargingTypes(platform::TypeRegistry& registry);
