#pragma once

#include "platform/data/type_registry.h"

// Registers every component and settings type that the game's data may name.
void RegisterGameTypes(platform::TypeRegistry& registry);
