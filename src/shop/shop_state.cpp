/*
 * Answers each request for the "shop" key with JSON built afresh from the live scene, keeping
 * nothing between calls. The registered callback finds the active shop and passes it on; the
 * site's own fields are written first, then the panel is looked up and its two blocks are walked
 * row by row. Null components are tolerated along the way and come out as false or null.
 */
#include "shop/shop_state.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "shop/shop_behaviour.h"
#include "shop/shop_happenings.h"
#include "shop/shop_panel_behaviour.h"

namespace {

bool Shown(const platform::Component* component) {
  return component && component->Object().ActiveInHierarchy();
}

nlohmann::json PathOf(const platform::Component* component) {
  return component ? nlohmann::json(component->Object().Path()) : nlohmann::json(nullptr);
}

// A row as the panel shows it; a levelled entry's ceiling comes from the entry itself.
nlohmann::json RowState(const DataBlockBehaviour& row) {
  // A row without an entry takes a default record, so its name, price and level come out null and
  // whatever its labels still hold is not reported.
  IUpgradable* entry = row.Upgradable();
  const UpgradeData record = entry ? entry->GetUpgradeData() : UpgradeData();
  // A levelled entry at 3 of 10 gives 3 and 10; a hire-once entry leaves NeedLevelText false, so
  // both are null, not 0.
  const bool levelled = entry && record.NeedLevelText;
  platform::Button* button = row.BuyButton();
  return {{"name", entry ? nlohmann::json(row.NameText()->Text()) : nlohmann::json(nullptr)},
          {"price", entry ? nlohmann::json(row.CostText()->Text()) : nlohmann::json(nullptr)},
          {"level", levelled ? nlohmann::json(record.CurrentLevel) : nlohmann::json(nullptr)},
          {"maxLevel", levelled ? nlohmann::json(record.MaxLevel) : nlohmann::json(nullptr)},
          {"bought", Shown(row.CheckMarkImage())},
          {"canBuy", Shown(button) && button->interactable},
          {"button", PathOf(button)}};
}

nlohmann::json RowsState(const ShopBlockBehaviour* block) {
  nlohmann::json rows = nlohmann::json::array();
  // A null block gives an empty array, not null.
  if (block)
    for (const DataBlockBehaviour* row : block->DataBlocks())
      if (row) rows.push_back(RowState(*row));
  return rows;
}

std::string PanelState(const ShopPanelBehaviour& panel) {
  if (!panel.IsShown()) return "hidden";
  // Only the upgrades block is asked: whenever it is not open, a shown panel counts as being on
  // helpers.
  return panel.UpgradesShop()->IsOpen() ? "upgrades" : "helpers";
}

nlohmann::json ShopState(platform::Engine& engine, const ShopBehaviour& shop) {
  nlohmann::json out = {{"name", shop.Name()},
                        {"built", shop.IsBuilded()},
                        {"open", shop.IsOpenForPayment()},
                        {"missing", shop.Cost()}};
  const auto* panel = engine.FindFirstActive<ShopPanelBehaviour>();
  // Without an active panel the answer stops here, with no badges, rows or tabs at all; a panel
  // that is active but not shown still reports them.
  if (!panel) {
    out["panel"] = "hidden";
    return out;
  }
  out["panel"] = PanelState(*panel);
  out["badges"] = {{"helpers", Shown(panel->HelpersNotification())},
                   {"upgrades", Shown(panel->UpgradesNotification())}};
  out["rows"] = {{"helpers", RowsState(panel->HelpersShop())},
                 {"upgrades", RowsState(panel->UpgradesShop())}};
  out["tabs"] = {{"helpers", PathOf(panel->HelpersButton())},
                 {"upgrades", PathOf(panel->UpgradesButton())},
                 {"close", PathOf(panel->CloseButton())}};
  return out;
}

}  // namespace

void RegisterShopState(platform::StateRegistry& registry) {
  registry.AddKey("shop", [](platform::Engine& engine) -> std::optional<nlohmann::json> {
    const auto* shop = engine.FindFirstActive<ShopBehaviour>();
    if (!shop) return std::nullopt;
    return ShopState(engine, *shop);
  });
  registry.AddHappening(kShopOpenedHappening);
}
