#pragma once

#include "app/headless/script.h"
#include "platform/core/engine.h"
#include "platform/core/result.h"

// Carries out a script's `level` step through the hub's level manager, as a debug console
// would. Fails when there is no level manager, or when the manager refused a state change
// that is not legal in the level's current state.
platform::Status ApplyLevelCommand(platform::Engine& engine, const script::Level& command);
