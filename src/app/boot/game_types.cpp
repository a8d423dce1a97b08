/*
 * Gathers the type registrations of all parts of the game behind one call. Game::Init makes that
 * call before it hands the registry to the asset library.
 */
#include "app/boot/game_types.h"

#include "app/boot/boot_types.h"
#include "charging/charging_types.h"
#include "examples/examples_types.h"
#include "generation/generation_types.h"
#include "interface/interface_types.h"
#include "platform/motion/motion_types.h"
#include "platform/navigation/navigation_types.h"
#include "platform/physics/physics_types.h"
#include "platform/view/view_types.h"
#include "player/player_types.h"
#include "production/production_types.h"
#include "shell/shell_types.h"
#include "skins/skins_types.h"
#include "shop/shop_types.h"
#include "staff/staff_types.h"
#include "tutorial/tutorial_types.h"
#include "utilities/utilities_types.h"

void RegisterGameTypes(platform::TypeRegistry& registry) {
  // The engine layer's types come first, then the subsystems', then the composition root's.
  platform::RegisterViewTypes(registry);
  platform::RegisterPhysicsTypes(registry);
  platform::RegisterNavigationTypes(registry);
  platform::RegisterMotionTypes(registry);

  // Each subsystem keeps its own list behind its function. A new subsystem needs a call here, or
  // its types stay unregistered.
  RegisterShellTypes(registry);
  RegisterInterfaceTypes(registry);
  RegisterProductionTypes(registry);
  RegisterChargingTypes(registry);
  RegisterPlayerTypes(registry);
  RegisterStaffTypes(registry);
  RegisterTutorialTypes(registry);
  RegisterGenerationTypes(registry);
  RegisterUtilitiesTypes(registry);
  RegisterExamplesTypes(registry);
  RegisterSkinsTypes(registry);
  RegisterShopTypes(registry);

  // Adds the hub and the installers, which tie the subsystems above together.
  RegisterBootTypes(registry);
}
