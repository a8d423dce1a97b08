/*
 * Enters the player's settings type and component types in the type registry, each under a string
 * equal to its class name.
 */
#include "player/player_types.h"

#include "player/player_animator_controller.h"
#include "player/player_baggage_controller.h"
#include "player/player_effects_controller.h"
#include "player/player_interaction_controller.h"
#include "player/player_move_controller.h"
#include "player/player_move_settings.h"
// The services that the injection methods take, complete for the container's lookups.
#include "interface/haptic_manager.h"
#include "production/ui_hub_behaviour.h"
#include "shell/level_controller.h"

// Data refers to these types by the strings, so changing one breaks existing data although the
// code still compiles.
void RegisterPlayerTypes(platform::TypeRegistry& registry) {
  registry.RegisterSettings<PlayerMoveSettings>("PlayerMoveSettings");

  registry.RegisterComponent<PlayerMoveController>("PlayerMoveController");
  registry.RegisterComponent<PlayerAnimatorController>("PlayerAnimatorController");
  registry.RegisterComponent<PlayerBaggageController>("PlayerBaggageController");
  registry.RegisterComponent<PlayerEffectsController>("PlayerEffectsController");
  registry.RegisterComponent<PlayerInteractionController>("PlayerInteractionController");
}
