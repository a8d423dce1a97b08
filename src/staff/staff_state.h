#pragma once

#include "platform/data/state_registry.h"

// Registers the staff's state key, "staff": the cashier, the helpers, their two upgrades and the
// repairer, each as the shop and the farm show them.
void RegisterStaffState(platform::StateRegistry& registry);
