#pragma once

#include "platform/data/state_registry.h"

// Registers the shop's state key, "shop" (the site, the panel as it shows, each row and the
// paths of the buttons a script can press; while the level has a shop), and its happenings
// (shop_happenings.h).
void RegisterShopState(platform::StateRegistry& registry);
