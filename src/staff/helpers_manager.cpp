/*
 * Shares the power plants out among the helpers and starts the staff in dependency order.
 */
#include "staff/helpers_manager.h"

#include <algorithm>

#include "platform/data/data_error.h"
#include "production/power_plants_manager.h"

std::vector<std::vector<BasePowerPlant*>> HelpersManager::DividePlants(
    const std::vector<BasePowerPlant*>& plants, std::size_t helpers) {
  std::vector<std::vector<BasePowerPlant*>> chunks(helpers);
  if (helpers == 0) return chunks;
  // Seven plants for three helpers give a size of 2 and shares of 2, 2 and 3. Two plants for three
  // give 1, 1 and 0, where the minimum of 1 prevents a division by zero below.
  const std::size_t size = std::max<std::size_t>(plants.size() / helpers, 1);
  for (std::size_t i = 0; i < plants.size(); ++i)
    chunks[std::min(i / size, helpers - 1)].push_back(plants[i]);
  return chunks;
}

bool HelpersManager::CanHelpersUpgrade() const {
  return std::any_of(_helpers.begin(), _helpers.end(),
                     [](const HelperBehaviour* helper) { return helper->IsOpen(); });
}

void HelpersManager::OnEnabled() {
  if (std::find(_helpers.begin(), _helpers.end(), nullptr) != _helpers.end())
    return platform::ReportDataError(*this, "HelpersManager._helpers",
                                     "needs a helper in every entry");
  _cashier->Init(this);
  _cashierUpgradeController->Init(this);
  // Both upgrades come before the helpers, whose Init reads the capacity and the speed from them.
  _helpersCapacityUpgradeController->Init(this);
  _helpersSpeedUpgradeContoller->Init(this);
  const auto chunks = DividePlants(_powerPlantsManager->PowerPlants(), _helpers.size());
  for (std::size_t i = 0; i < _helpers.size(); ++i) _helpers[i]->Init(this, chunks[i]);
  _repairer->Init();
}
