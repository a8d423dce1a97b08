#pragma once

#include "platform/data/type_registry.h"

// Registers the game shell's components and settings (levels, preloader, score) that the game's
// data may name.
void RegisterShellTypes(platform::TypeRegistry& registry);
