#pragma once

#include "platform/data/state_registry.h"

// Registers level generation's state key, "generation" (while a scene generates pieces: the
// pieces alive, made and destroyed, their templates, the runner's position and the score).
void RegisterGenerationState(platform::StateRegistry& registry);
