#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// How the autoplayer decides what to do next, read off the state a player sees (the state
// dump): where batteries wait, how full the hands and the storage are, what the register holds,
// what is for sale and what the purse holds.
enum class AutoplayPolicy {
  Naive,  // carries and serves, and pays into whatever the game offers first: what the guidance's
          // arrow shows, otherwise the site that has been on sale longest
  Good,   // also cleans early, serves the register first and buys what helps most
};

std::optional<AutoplayPolicy> ParseAutoplayPolicy(const std::string& text);
const char* AutoplayPolicyName(AutoplayPolicy policy);

// A place to walk to and stand at, and what for.
struct AutoplayGoal {
  enum class Kind { None, Collect, Unload, Register, Clean, Pay, Shop };
  Kind kind = Kind::None;
  std::string target;  // the scene object's name

  bool operator==(const AutoplayGoal&) const = default;
};

const char* AutoplayGoalName(AutoplayGoal::Kind kind);

// Whether standing at the current goal still does something (a plant still gives batteries, the
// register still has coins or drivers, a site still takes coins ...).
bool GoalStillWorthIt(const nlohmann::json& state, const AutoplayGoal& goal);

// A row of the shop's panel worth buying now by the policy's taste: the tab it is on
// ("helpers" or "upgrades") and its buy button's path; none when there is nothing to buy.
struct ShopPick {
  std::string tab, button;
};
std::optional<ShopPick> RowToBuy(const nlohmann::json& state, AutoplayPolicy policy);

// The sites on sale in the order they went on sale, as a player remembers which one has been
// waiting longest; noted at every look.
class SalesMemory {
 public:
  void Note(const nlohmann::json& state);
  const std::vector<std::string>& OldestFirst() const { return _onSale; }

 private:
  std::vector<std::string> _onSale;
};

// The next goal for that state; keeps `current` unless something more urgent came up.
AutoplayGoal ChooseGoal(const nlohmann::json& state, AutoplayPolicy policy,
                        const AutoplayGoal& current, const SalesMemory& sales);
