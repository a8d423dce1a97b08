#pragma once

#include "platform/data/type_registry.h"

// Registers the player's components and settings that the game's data may name.
void RegisterPlayerTypes(platform::TypeRegistry& registry);
