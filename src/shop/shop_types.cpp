/*
 * Fills the given type registry with the shop's five component classes, pairing each class with
 * the string that stands for it in data. A string changed here has to change in the scenes that
 * use it as well.
 */
#include "shop/shop_types.h"

#include "shop/data_block_behaviour.h"
#include "shop/shop_behaviour.h"
#include "shop/shop_block_behaviour.h"
#include "shop/shop_panel_behaviour.h"
#include "shop/upgrades_manager.h"
// The services that the injection methods take, complete for the container's lookups.
#include "production/resource_controller.h"
#include "production/ui_hub_behaviour.h"
#include "shell/level_controller.h"
#include "shell/level_manager.h"

void RegisterShopTypes(platform::TypeRegistry& registry) {
  registry.RegisterComponent<ShopBehaviour>("ShopBehaviour");
  registry.RegisterComponent<ShopPanelBehaviour>("ShopPanelBehaviour");
  registry.RegisterComponent<ShopBlockBehaviour>("ShopBlockBehaviour");
  registry.RegisterComponent<DataBlockBehaviour>("DataBlockBehaviour");
  registry.RegisterComponent<UpgradesManager>("UpgradesManager");
}
