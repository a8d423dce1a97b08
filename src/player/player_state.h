#pragma once

#include "platform/data/state_registry.h"

// Registers the player's state key, "player" (where it stands, what it carries, its carry
// limit), and its happenings (player_happenings.h).
void RegisterPlayerState(platform::StateRegistry& registry);
