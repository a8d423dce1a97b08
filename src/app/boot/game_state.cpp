/*
 * Gathers the state registrations of the engine layer, the view and the game's subsystems into one
 * call on a shared registry. Each function adds its own part, so a new subsystem's state shows up
 * only once its function is called here as well.
 */
#include "app/boot/game_state.h"

#include "charging/charging_state.h"
#include "generation/generation_state.h"
#include "interface/interface_state.h"
#include "platform/data/engine_state.h"
#include "platform/view/view_state.h"
#include "player/player_state.h"
#include "production/production_state.h"
#include "shell/shell_state.h"
#include "shop/shop_state.h"
#include "skins/skins_state.h"
#include "staff/staff_state.h"
#include "tutorial/tutorial_state.h"
#include "utilities/utilities_state.h"

void RegisterGameState(platform::StateRegistry& registry) {
  platform::RegisterEngineState(registry);
  platform::RegisterViewState(registry);

  RegisterShellState(registry);
  RegisterInterfaceState(registry);
  RegisterProductionState(registry);
  RegisterChargingState(registry);
  RegisterPlayerState(registry);
  RegisterStaffState(registry);
  RegisterShopState(registry);
  RegisterTutorialState(registry);
  RegisterSkinsState(registry);
  RegisterGenerationState(registry);
  RegisterUtilitiesState(registry);
}
