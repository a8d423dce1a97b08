#pragma once

#include "platform/type_registry.h"

// Registers every component and settings type that the game's data may name.
void RegisterGameTypes(platform::TypeRegistry& registry);
