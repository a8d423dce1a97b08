#include "app/autoplay/autoplay_policy.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using Kind = AutoplayGoal::Kind;
using nlohmann::json;

// Dirt at which a good player walks over to clean a plant before it slows down much.
constexpr double kCleanAt = 0.5;

int IntAt(const json& object, const char* key, int fallback = 0) {
  auto it = object.find(key);
  return it != object.end() && it->is_number() ? it->get<int>() : fallback;
}

double NumberAt(const json& object, const char* key, double fallback = 0.0) {
  auto it = object.find(key);
  return it != object.end() && it->is_number() ? it->get<double>() : fallback;
}

bool FlagAt(const json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_boolean() && it->get<bool>();
}

// The value under that key of an object, without a copy; null when there is none.
const json& At(const json& object, const char* key) {
  static const json kNull;
  if (!object.is_object()) return kNull;
  auto it = object.find(key);
  return it != object.end() ? *it : kNull;
}

// The list under that key, or an empty one.
const json& ListAt(const json& state, const char* key) {
  static const json kEmpty = json::array();
  auto it = state.find(key);
  return it != state.end() && it->is_array() ? *it : kEmpty;
}

const json* Named(const json& list, const std::string& name) {
  for (const json& entry : list)
    if (entry.value("name", "") == name) return &entry;
  return nullptr;
}

// A panel's target: its plant's name, a slash, its own name (panels of different plants share
// names).
std::string PanelTarget(const json& plant, const json& panel) {
  return plant.value("name", "") + "/" + panel.value("name", "");
}

// The plant or the panel ("Plant/Panel") a goal names, or none.
const json* PlantOrPanel(const json& state, const std::string& target) {
  const auto slash = target.find('/');
  const json* plant = Named(ListAt(state, "plants"), target.substr(0, slash));
  if (!plant || slash == std::string::npos) return plant;
  return Named(ListAt(*plant, "panels"), target.substr(slash + 1));
}

// What the player's hands, the storage and the register hold right now.
struct Situation {
  int coins, carried, limit, storageContent, storageMax, registerQueue, registerWaiting;
  bool cashierHired;

  explicit Situation(const json& state)
      : coins(IntAt(state, "coins")),
        carried(IntAt(At(state, "player"), "carried")),
        limit(IntAt(At(state, "player"), "limit", 1)),
        storageContent(IntAt(At(state, "storage"), "content")),
        storageMax(IntAt(At(state, "storage"), "max", 1)),
        registerQueue(IntAt(At(state, "register"), "queue")),
        registerWaiting(IntAt(At(state, "register"), "waiting")),
        cashierHired(FlagAt(At(At(state, "staff"), "cashier"),
                            "hired")) {}

  bool HandsFull() const { return carried >= limit; }
  bool StorageFull() const { return storageContent >= storageMax; }
};

// An unbuilt site on sale, with what it still lacks. Plants and their panels make batteries;
// stations turn them into coins.
struct Site {
  std::string target;
  int missing;
  bool isStation;
};

// In the order the game offers them: plants with their panels, then stations.
std::vector<Site> OpenSites(const json& state) {
  std::vector<Site> sites;
  for (const json& plant : ListAt(state, "plants")) {
    if (FlagAt(plant, "open")) sites.push_back({plant.value("name", ""), IntAt(plant, "missing"), false});
    for (const json& panel : ListAt(plant, "panels"))
      if (FlagAt(panel, "open"))
        sites.push_back({PanelTarget(plant, panel), IntAt(panel, "missing"), false});
  }
  for (const json& station : ListAt(state, "stations"))
    if (FlagAt(station, "open"))
      sites.push_back({station.value("name", ""), IntAt(station, "missing"), true});
  const json& shop = At(state, "shop");
  if (shop.is_object() && FlagAt(shop, "open"))
    sites.push_back({shop.value("name", ""), IntAt(shop, "missing"), false});
  return sites;
}

// A row's price as the panel shows it ("$120"); none for "MAX".
std::optional<int> RowPrice(const json& row) {
  const std::string text = row.value("price", "");
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  return std::stoi(digits);
}

// Rows a good player buys first: the cashier frees the player from the register, a larger
// carry limit and the helpers move more batteries, the repairer keeps plants clean, then the
// staff's upgrades.
constexpr const char* kGoodRowOrder[] = {"CASHIER",  "YOUR CAPACITY", "HELPER 1",
                                         "HELPER 2", "HELPER 3",      "REPAIRER",
                                         "HELPERS CAPACITY", "HELPERS SPEED", "CASHIER SPEED"};

// The built plant with the most batteries waiting, or none.
std::string RichestPlant(const json& state) {
  std::string best;
  int most = 0;
  for (const json& plant : ListAt(state, "plants"))
    if (FlagAt(plant, "built") && IntAt(plant, "stock") > most) {
      most = IntAt(plant, "stock");
      best = plant.value("name", "");
    }
  return best;
}

std::string FirstPlantWithStock(const json& state) {
  for (const json& plant : ListAt(state, "plants"))
    if (FlagAt(plant, "built") && IntAt(plant, "stock") > 0) return plant.value("name", "");
  return "";
}

// The built plant or panel with the most dirt, at least `atLeast`, or none.
std::string DirtiestPlant(const json& state, double atLeast) {
  std::string best;
  double worst = atLeast;
  auto consider = [&](const json& entry, std::string target) {
    if (FlagAt(entry, "built") && NumberAt(entry, "dirt") >= worst) {
      worst = NumberAt(entry, "dirt");
      best = std::move(target);
    }
  };
  for (const json& plant : ListAt(state, "plants")) {
    consider(plant, plant.value("name", ""));
    for (const json& panel : ListAt(plant, "panels")) consider(panel, PanelTarget(plant, panel));
  }
  return best;
}

// The site a good player buys next: while batteries pile up in the storage another station
// turns them into coins; otherwise another plant feeds the stations. Cheapest first.
const Site* MostHelpfulSite(const std::vector<Site>& sites, const Situation& now) {
  const bool wantStation = now.storageContent * 2 >= now.storageMax;
  const Site* best = nullptr;
  for (const Site& site : sites) {
    if (site.missing > now.coins) continue;
    const bool preferred = site.isStation == wantStation;
    const bool bestPreferred = best && best->isStation == wantStation;
    if (!best || (preferred && !bestPreferred) ||
        (preferred == bestPreferred && site.missing < best->missing))
      best = &site;
  }
  return best;
}

AutoplayGoal Goal(Kind kind, std::string target) { return {kind, std::move(target)}; }

std::string RegisterName(const json& state) {
  const json& entry = At(state, "register");
  return entry.is_object() ? entry.value("name", "") : "";
}

std::string StorageName(const json& state) {
  const json& entry = At(state, "storage");
  return entry.is_object() ? entry.value("name", "") : "";
}

std::string ShopName(const json& state) {
  const json& shop = At(state, "shop");
  return shop.is_object() ? shop.value("name", "") : "";
}

// The site the game offers first: the one the guidance's arrow stands on, otherwise the one that
// has been on sale longest. None when nothing is on sale.
const Site* FirstOffered(const std::vector<Site>& sites, const json& state,
                         const SalesMemory& sales) {
  const json& pointer = At(At(state, "tutorial"), "pointer");
  if (pointer.is_string())
    for (const Site& site : sites)
      if (site.target == pointer.get<std::string>()) return &site;
  for (const std::string& target : sales.OldestFirst())
    for (const Site& site : sites)
      if (site.target == target) return &site;
  return sites.empty() ? nullptr : &sites.front();
}

AutoplayGoal NaiveGoal(const json& state, const Situation& now, const SalesMemory& sales) {
  const std::vector<Site> sites = OpenSites(state);
  if (const Site* site = FirstOffered(sites, state, sales); site && site->missing <= now.coins)
    return Goal(Kind::Pay, site->target);
  if (now.registerWaiting > 0 || now.registerQueue > 0)
    return Goal(Kind::Register, RegisterName(state));
  if (RowToBuy(state, AutoplayPolicy::Naive)) return Goal(Kind::Shop, ShopName(state));
  const std::string plant = FirstPlantWithStock(state);
  if (!now.HandsFull() && !plant.empty()) return Goal(Kind::Collect, plant);
  if (now.carried > 0 && !now.StorageFull()) return Goal(Kind::Unload, StorageName(state));
  const std::string dirty = DirtiestPlant(state, 1.0);
  if (!dirty.empty()) return Goal(Kind::Clean, dirty);
  return {};
}

// Whether a hire is for sale and in reach: staff frees the player's hands and time, which helps
// more than any one site.
bool HireInReach(const json& state, int coins) {
  const json& shop = At(state, "shop");
  if (!FlagAt(shop, "built")) return false;
  for (const json& row : ListAt(At(shop, "rows"), "helpers")) {
    const auto price = RowPrice(row);
    if (FlagAt(row, "canBuy") && price && *price <= coins) return true;
  }
  return false;
}

AutoplayGoal GoodGoal(const json& state, const Situation& now) {
  const std::vector<Site> sites = OpenSites(state);
  const Site* site = MostHelpfulSite(sites, now);
  if (site && site->isStation) return Goal(Kind::Pay, site->target);
  if (HireInReach(state, now.coins)) return Goal(Kind::Shop, ShopName(state));
  if (site) return Goal(Kind::Pay, site->target);
  if (now.registerWaiting > 0 || (now.registerQueue > 0 && !now.cashierHired))
    return Goal(Kind::Register, RegisterName(state));
  if (RowToBuy(state, AutoplayPolicy::Good)) return Goal(Kind::Shop, ShopName(state));
  const std::string plant = RichestPlant(state);
  if (now.carried > 0 && !now.StorageFull() && (now.HandsFull() || plant.empty()))
    return Goal(Kind::Unload, StorageName(state));
  const std::string dirty = DirtiestPlant(state, kCleanAt);
  if (!dirty.empty()) return Goal(Kind::Clean, dirty);
  if (!now.HandsFull() && !plant.empty()) return Goal(Kind::Collect, plant);
  return {};
}

}  // namespace

std::optional<AutoplayPolicy> ParseAutoplayPolicy(const std::string& text) {
  if (text == "naive") return AutoplayPolicy::Naive;
  if (text == "good") return AutoplayPolicy::Good;
  return std::nullopt;
}

const char* AutoplayPolicyName(AutoplayPolicy policy) {
  return policy == AutoplayPolicy::Naive ? "naive" : "good";
}

const char* AutoplayGoalName(Kind kind) {
  switch (kind) {
    case Kind::None: return "idle";
    case Kind::Collect: return "collect";
    case Kind::Unload: return "unload";
    case Kind::Register: return "register";
    case Kind::Clean: return "clean";
    case Kind::Pay: return "pay";
    case Kind::Shop: return "shop";
  }
  return "idle";
}

bool GoalStillWorthIt(const json& state, const AutoplayGoal& goal) {
  const Situation now(state);
  switch (goal.kind) {
    case Kind::None:
      return false;
    case Kind::Collect: {
      const json* plant = Named(ListAt(state, "plants"), goal.target);
      return plant && !now.HandsFull() && IntAt(*plant, "stock") > 0;
    }
    case Kind::Clean: {
      const json* dirty = PlantOrPanel(state, goal.target);
      return dirty && NumberAt(*dirty, "dirt") > 0.0;
    }
    case Kind::Unload:
      return now.carried > 0 && !now.StorageFull();
    case Kind::Register:
      return now.registerWaiting > 0 || (now.registerQueue > 0 && !now.cashierHired);
    case Kind::Pay: {
      for (const Site& site : OpenSites(state))
        if (site.target == goal.target) return now.coins > 0;
      return false;
    }
    case Kind::Shop: {
      // Until the panel is closed again: a shown panel holds the player still.
      const json& shop = At(state, "shop");
      return shop.is_object() && shop.value("panel", "hidden") != "hidden";
    }
  }
  return false;
}

std::optional<ShopPick> RowToBuy(const json& state, AutoplayPolicy policy) {
  const json& shop = At(state, "shop");
  if (!shop.is_object() || !FlagAt(shop, "built")) return std::nullopt;
  const int coins = IntAt(state, "coins");
  std::vector<std::pair<const char*, const json*>> rows;  // tab, row
  for (const char* tab : {"helpers", "upgrades"})
    for (const json& row : ListAt(At(shop, "rows"), tab)) {
      const auto price = RowPrice(row);
      if (FlagAt(row, "canBuy") && price && *price <= coins) rows.emplace_back(tab, &row);
    }
  if (rows.empty()) return std::nullopt;
  auto pick = [](const std::pair<const char*, const json*>& entry) {
    return ShopPick{entry.first, entry.second->value("button", "")};
  };
  if (policy == AutoplayPolicy::Naive) return pick(rows.front());
  for (const char* wanted : kGoodRowOrder)
    for (const auto& entry : rows)
      if (entry.second->value("name", "") == wanted) return pick(entry);
  return pick(rows.front());
}

void SalesMemory::Note(const json& state) {
  const std::vector<Site> sites = OpenSites(state);
  std::erase_if(_onSale, [&](const std::string& target) {
    return std::none_of(sites.begin(), sites.end(),
                        [&](const Site& site) { return site.target == target; });
  });
  for (const Site& site : sites)
    if (std::find(_onSale.begin(), _onSale.end(), site.target) == _onSale.end())
      _onSale.push_back(site.target);
}

AutoplayGoal ChooseGoal(const json& state, AutoplayPolicy policy, const AutoplayGoal& current,
                        const SalesMemory& sales) {
  const Situation now(state);
  AutoplayGoal next =
      policy == AutoplayPolicy::Naive ? NaiveGoal(state, now, sales) : GoodGoal(state, now);
  // Coins waiting at the register or a purchase in reach come first; otherwise finish what was
  // started, as a player does, instead of zigzagging.
  const bool urgent = next.kind == Kind::Pay || next.kind == Kind::Register;
  if (current.kind == Kind::Shop && GoalStillWorthIt(state, current)) return current;
  if (GoalStillWorthIt(state, current) && !(urgent && next.kind != current.kind)) return current;
  return next;
}
