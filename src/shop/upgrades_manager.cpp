/*
 * Puts the level's purchasable entries on the shop panel's rows and takes them off when the level
 * ends. The first frame builds two ordered lists, in which position alone decides the row, and
 * hands them to BindRows, which notes each real pairing in _bound. OnDestroyed works from those
 * notes. Construct has to supply the hub before the first frame, because the panel is reached
 * through it.
 */
#include "shop/upgrades_manager.h"

#include <string>

#include "platform/core/log.h"
#include "production/ui_hub_behaviour.h"
#include "shop/data_block_behaviour.h"
#include "shop/shop_panel_behaviour.h"

void UpgradesManager::OnFirstFrame() {
  // The panel of this hub is the shop's own.
  auto* panel = dynamic_cast<ShopPanelBehaviour*>(_uiHubBehaviour->ShopPanelBehaviour());
  if (!panel) {
    platform::LogWarning(Object().Path() + ": the HUD has no shop panel; the shop sells nothing");
    return;
  }
  std::vector<IUpgradable*> upgrades = {
      _playerBaggageController, _helpersManager->CashierUpgradeController(),
      _helpersManager->HelpersCapacityUpgradeController(),
      _helpersManager->HelpersSpeedUpgradeContoller()};
  std::vector<IUpgradable*> helpers = {_helpersManager->Cashier()};
  std::vector<IUpgradable*> staff = _helpersManager->HelperEntries();
  // Three helpers have rows; more would take the repairer's.
  constexpr std::size_t kHelperRows = 3;
  // Measured before the resize, after which the size is 3 whatever the level has.
  const bool enoughHelpers = staff.size() >= kHelperRows;
  // Two helpers become two and a null, five are cut to three, so the repairer lands at index 4
  // either way.
  staff.resize(kHelperRows, nullptr);
  helpers.insert(helpers.end(), staff.begin(), staff.end());
  helpers.push_back(_helpersManager->Repairer());

  // Both results are stored before they are tested, so a shortfall in one tab can't keep the other
  // from being bound.
  const bool upgradesFit = BindRows(panel->UpgradesShop()->DataBlocks(), upgrades);
  const bool helpersFit = BindRows(panel->HelpersShop()->DataBlocks(), helpers);
  if (!upgradesFit || !helpersFit || !enoughHelpers)
    platform::LogWarning(Object().Path() +
                         ": the shop needs 4 upgrade rows, 5 staff rows and 3 helpers, and has " +
                         std::to_string(panel->UpgradesShop()->DataBlocks().size()) + ", " +
                         std::to_string(panel->HelpersShop()->DataBlocks().size()) + " and " +
                         std::to_string(_helpersManager->HelperEntries().size()) +
                         "; what is missing is not on sale");
}

bool UpgradesManager::BindRows(const std::vector<DataBlockBehaviour*>& rows,
                               const std::vector<IUpgradable*>& entries) {
  for (std::size_t i = 0; i < rows.size() && i < entries.size(); ++i) {
    if (!rows[i]) continue;
    rows[i]->Init(entries[i]);
    // A null entry leaves nothing to undo, so only real ones are noted.
    if (entries[i]) _bound.push_back({rows[i], rows[i]->Lifetime(), entries[i]});
  }
  return rows.size() >= entries.size();
}

// The lifetime token is tested before the raw row pointer is used, and a row that has since been
// given another entry is left alone.
void UpgradesManager::OnDestroyed() {
  // A row still showing one of this level's entries would reach it after the level is gone.
  for (const Binding& binding : _bound)
    if (!binding.rowAlive.expired() && binding.row->Upgradable() == binding.entry)
      binding.row->Init(nullptr);
  _bound.clear();
}
