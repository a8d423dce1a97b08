/*
 * Enters the hub, the two installers and the level scene's context into the type registry, each
 * under a name equal to its class name.
 */
#include "app/boot/boot_types.h"

#include "app/boot/bootstrap_installer.h"
#include "app/boot/brambleton_scene_context.h"
#include "app/boot/hub_behaviour.h"
#include "app/boot/main_installer.h"

void RegisterBootTypes(platform::TypeRegistry& registry) {
  registry.RegisterComponent<HubBehaviour>("HubBehaviour");
  registry.RegisterComponent<BootstrapInstaller>("BootstrapInstaller");
  registry.RegisterComponent<MainInstaller>("MainInstaller");
  registry.RegisterComponent<BrambletonSceneContext>("BrambletonSceneContext");
}
