#pragma once

#include "platform/data/type_registry.h"

// Registers the components of the first-play guidance that the game's data may name.
void RegisterTutorialTypes(platform::TypeRegistry& registry);
