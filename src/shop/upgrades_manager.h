#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/data/required.h"
#include "shop/i_shop_staff.h"
#include "shop/i_upgradable.h"

class DataBlockBehaviour;
class UIHubBehaviour;

// Binds the level's shop entries to the rows of the HUD's shop panel, once, on its first frame:
// the upgrades tab gets the player's carry limit, the cashier's speed and the helpers' capacity
// and speed; the helpers tab the cashier, each helper and the repairer. The rows outlive the
// level, so it unbinds them again when it goes.
class UpgradesManager : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("_playerBaggageController", _playerBaggageController, platform::Required);
    v("_helpersManager", _helpersManager, platform::Required);
  }

  void Construct(UIHubBehaviour* uIHubBehaviour) { _uiHubBehaviour = uIHubBehaviour; }

  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  // Binds rows to entries in order, as many as there are of both; false when either falls short.
  bool BindRows(const std::vector<DataBlockBehaviour*>& rows,
                const std::vector<IUpgradable*>& entries);

  IUpgradable* _playerBaggageController = nullptr;
  IShopStaff* _helpersManager = nullptr;
  UIHubBehaviour* _uiHubBehaviour = nullptr;
  struct Binding {
    DataBlockBehaviour* row;
    std::weak_ptr<void> rowAlive;
    IUpgradable* entry;
  };
  std::vector<Binding> _bound;
};
