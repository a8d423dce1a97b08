/*
 * Builds the shop's part of the state from the site and the panel found in the scene. DumpShop
 * starts with the site and adds the panel's badges, rows and tabs when there is a panel; the
 * helpers turn absent objects into false, null or an empty list, so the shape stays the same.
 */
#include "app/shop_state.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "shop/shop_behaviour.h"
#include "shop/shop_panel_behaviour.h"

namespace {

// An absent component counts as not shown.
bool Shown(const platform::Component* component) {
  return component && component->Object().ActiveInHierarchy();
}

nlohmann::json PathOf(const platform::Component* component) {
  return component ? nlohmann::json(component->Object().Path()) : nlohmann::json(nullptr);
}

// A row as the panel shows it; a levelled entry's ceiling comes from the entry itself.
nlohmann::json DumpRow(const DataBlockBehaviour& row) {
  // A row without an entry stays in the list with null for name, price and levels, which keeps the
  // later rows at their index.
  IUpgradable* entry = row.Upgradable();
  const UpgradeData record = entry ? entry->GetUpgradeData() : UpgradeData();
  // Entries that show no level text give null for both levels.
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

// A missing block gives an empty array. Null rows are skipped, so later ones move up by one.
nlohmann::json DumpRows(const ShopBlockBehaviour* block) {
  nlohmann::json rows = nlohmann::json::array();
  if (block)
    for (const DataBlockBehaviour* row : block->DataBlocks())
      if (row) rows.push_back(DumpRow(*row));
  return rows;
}

std::string PanelState(const ShopPanelBehaviour& panel) {
  if (!panel.IsShown()) return "hidden";
  return panel.UpgradesShop()->IsOpen() ? "upgrades" : "helpers";
}

}  // namespace

nlohmann::json DumpShop(platform::Engine& engine) {
  auto* shop = engine.FindFirstActive<ShopBehaviour>();
  if (!shop) return nullptr;
  // A built site is not reported as open, even while its zone is still active.
  const bool zoneOpen = shop->Zone() && shop->Zone()->Object().ActiveInHierarchy();
  nlohmann::json out = {{"name", shop->Name()},
                        {"built", shop->IsBuilded()},
                        {"open", zoneOpen && !shop->IsBuilded()},
                        {"missing", shop->Cost()}};
  auto* panel = engine.FindFirstActive<ShopPanelBehaviour>();
  // Without a panel there are no "badges", "rows" or "tabs" keys, so a path into them finds
  // nothing.
  if (!panel) {
    out["panel"] = "hidden";
    return out;
  }
  out["panel"] = PanelState(*panel);
  out["badges"] = {{"helpers", Shown(panel->HelpersNotification())},
                   {"upgrades", Shown(panel->UpgradesNotification())}};
  out["rows"] = {{"helpers", DumpRows(panel->HelpersShop())},
                 {"upgrades", DumpRows(panel->UpgradesShop())}};
  out["tabs"] = {{"helpers", PathOf(panel->HelpersButton())},
                 {"upgrades", PathOf(panel->UpgradesButton())},
                 {"close", PathOf(panel->CloseButton())}};
  return out;
}
