#pragma once

#include "platform/data/state_registry.h"

// Registers the state keys of charging and visitors, "stations" and "register", and their
// happenings (charging_happenings.h).
void RegisterChargingState(platform::StateRegistry& registry);
