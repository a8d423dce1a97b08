/*
 * Takes the shop from an unbuilt site to the door of its panel. Construct must precede OnEnabled,
 * which restores the saved state and then follows the balance. Build pays and hands back a
 * callback that reveals the body, punches it and finally opens the panel.
 */
#include "shop/shop_behaviour.h"

#include "production/i_shop_panel.h"
#include "production/resource_controller.h"
#include "production/ui_hub_behaviour.h"

void ShopBehaviour::Construct(ResourceController* resourceController,
                              UIHubBehaviour* uIHubBehaviour, LevelController* levelController) {
  _resourceController = resourceController;
  _buildSite.SetResourceController(resourceController);
  _buildSite.SetKeys(levelController);
  _shopPanel = uIHubBehaviour->ShopPanelBehaviour();
}

void ShopBehaviour::OnEnabled() {
  _buildSite.Restore(_buildSite.SavedBuilt());
  if (IsBuilded()) {
    _buildSite.ShowZone(true);
    _body->SetActive(true);
    _buildSite.ShowLabel(false);
  } else {
    // Closed at every level start, part payments or not, until the balance covers the rest.
    _buildSite.ShowLabel(false);
    _body->SetActive(false);
    _buildSite.ShowZone(false);
    _buildSite.RefreshLabel();
    // The present balance is tested here because the subscription below reacts only to later
    // changes; coins already sufficient would otherwise leave the zone shut.
    TestBalance();
  }
  _coinsChanged = _resourceController->OnCoinsCountChanged.Subscribe([this] { TestBalance(); });
}

void ShopBehaviour::TestBalance() {
  // Cost is the remainder, not the full price: with 40 of 100 already paid, a balance of 60 opens
  // the zone.
  if (!IsBuilded() && _resourceController->Coins() >= Cost()) OpenTriggerZone();
}

void ShopBehaviour::OpenTriggerZone() {
  if (_buildSite.OpenTriggerZone() && !IsBuilded()) OnTriggerZoneOpen.Raise();
}

std::function<void()> ShopBehaviour::Build() {
  if (IsBuilded()) return nullptr;
  _buildSite.BuildAndPay();
  // The callback holds a raw this and runs later, at a time the caller picks, so it is tied to the
  // site's lifetime through WhileAlive.
  return _buildSite.WhileAlive([this] { FirstBuildCallback(); });
}

void ShopBehaviour::FirstBuildCallback() {
  _buildSite.ShowLabel(false);
  _body->SetActive(true);
  _buildSite.Punch(_model ? _model : _body, _buildSite.WhileAlive([this] { Open(); }));
}

void ShopBehaviour::Open() {
  if (_shopPanel) _shopPanel->Open();
}

bool ShopBehaviour::IsPanelShown() const { return _shopPanel && _shopPanel->IsShown(); }
