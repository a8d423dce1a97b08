#pragma once

#include "platform/data/state_registry.h"

// Registers the skins' state key, "skin" (where a skins manager is): the index of the selected
// skin, whether a blend runs, and the colours on show (the blended skin's while a blend runs);
// null while no skin is active.
void RegisterSkinsState(platform::StateRegistry& registry);
