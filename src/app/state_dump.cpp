/*
 * Gathers the running game's state into one JSON object and writes it out as text. DumpState looks
 * up each manager in the scene and puts what it reports under a key of its own; for most keys, no
 * manager means no key. The argument `onlyKey` limits the work to one top-level key, which keeps a
 * condition tested every frame cheap. The list kOwnKeys must agree with the keys DumpState writes,
 * because it decides whether the dumps that add keys of their own have to run.
 */
#include "app/state_dump.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <string_view>

#include "app/boot/game.h"
#include "app/feedback_dump.h"
#include "app/interface_dump.h"
#include "app/skin_command.h"
#include "app/tutorial_dump.h"
#include "app/generation_dump.h"
#include "app/ik_dump.h"
#include "app/shop_state.h"
#include "charging/cash_register_controller.h"
#include "charging/refueling_controller.h"
#include "charging/refueling_manager.h"
#include "player/player_baggage_controller.h"
#include "production/additional_panels_controller.h"
#include "production/power_plants_manager.h"
#include "production/resource_controller.h"
#include "production/storage_controller.h"
#include "shell/level_manager.h"
#include "staff/helpers_manager.h"

using Rodizirezar::Core::LevelManager;

namespace {

const char* StateName(AnimatorStates state) {
  switch (state) {
    case AnimatorStates::Idle: return "Idle";
    case AnimatorStates::Move: return "Move";
    case AnimatorStates::Work: return "Work";
  }
  // For a value outside the enum; the switch has no default.
  return "Idle";
}

// A plant's extra panels in buying order: {name, built, open, missing, dirt}.
nlohmann::json PanelsState(const BasePowerPlant& plant) {
  // Starts as an array, so a plant without a panels controller shows [] and not null.
  nlohmann::json panels = nlohmann::json::array();
  if (const AdditionalPanelsController* controller = plant.AdditionalPanels())
    for (const AdditionalPowerPlant* panel : controller->AdditionalPowerPlants()) {
      // A panel counts as open while its zone is active and it is not yet built; a panel without a
      // zone is never open.
      const bool zoneOpen = panel->Zone() && panel->Zone()->Object().ActiveInHierarchy();
      panels.push_back({{"name", panel->Name()},
                        {"built", panel->IsBuilded()},
                        {"open", zoneOpen && !panel->IsBuilded()},
                        {"missing", panel->Cost()},
                        {"dirt", panel->DirtyValue()}});
    }
  return panels;
}

// A levelled entry's next price; "MAX" once its level is at or above its ceiling.
nlohmann::json NextPrice(const UpgradeData& data) {
  // At level 4 of 5 this gives the cost, at 5 of 5 the text "MAX". The value is thus a number or a
  // string, and a script that compares it must allow for both.
  if (data.CurrentLevel >= data.MaxLevel) return "MAX";
  return data.Cost;
}

// The manager must have its cashier, its repairer and both upgrade controllers set, as their
// pointers are followed directly. The repairer's target is the one part here that may be absent.
nlohmann::json DumpStaff(HelpersManager& staff) {
  nlohmann::json out;
  CashierBehaviour& cashier = *staff.Cashier();
  out["cashier"] = {{"name", cashier.Name()},
                    {"hired", cashier.IsOpen()},
                    {"canHire", cashier.CanUpgrade()},
                    {"price", cashier.GetUpgradeData().Cost}};
  nlohmann::json helpers = nlohmann::json::array();
  for (HelperBehaviour* helper : staff.Helpers()) {
    // Names only, as the plants themselves are described under "plants". A helper with no plants
    // gets an empty array.
    nlohmann::json plants = nlohmann::json::array();
    for (const BasePowerPlant* plant : helper->PowerPlants()) plants.push_back(plant->Name());
    helpers.push_back({{"name", helper->Name()},
                       {"hired", helper->IsOpen()},
                       {"canHire", helper->CanUpgrade()},
                       {"price", helper->GetUpgradeData().Cost},
                       {"carried", helper->Capacity()},
                       {"limit", helper->CurrentMaxCapacity()},
                       {"speed", helper->NavMeshAgent()->speed},
                       {"state", StateName(helper->CurrentState())},
                       {"plants", plants}});
  }
  out["helpers"] = helpers;
  HelpersCapacityUpgradeController& capacity = *staff.HelpersCapacityUpgradeController();
  out["capacityUpgrade"] = {{"level", capacity.CurrentLevel()},
                            {"maxLevel", capacity.MaxLevel()},
                            {"price", NextPrice(capacity.GetUpgradeData())},
                            {"capacity", capacity.Capacity()}};
  HelpersSpeedUpgradeContoller& speed = *staff.HelpersSpeedUpgradeContoller();
  out["speedUpgrade"] = {{"level", speed.CurrentLevel()},
                         {"maxLevel", speed.MaxLevel()},
                         {"price", NextPrice(speed.GetUpgradeData())},
                         {"speed", speed.Speed()}};
  RepairerBehaviour& repairer = *staff.Repairer();
  const IContaminable* target = repairer.Target();
  // The target is known by an interface, so a cast across to Component is needed to reach its
  // name. No target and a target that is not a component both end as null.
  const auto* targetComponent = dynamic_cast<const platform::Component*>(target);
  out["repairer"] = {{"name", repairer.Name()},
                     {"hired", repairer.isOpen()},
                     {"canHire", repairer.CanUpgrade()},
                     {"price", repairer.GetUpgradeData().Cost},
                     {"state", StateName(repairer.CurrentState())},
                     {"target", targetComponent ? nlohmann::json(targetComponent->Name())
                                                : nlohmann::json(nullptr)}};
  return out;
}

// The keys written above by this file itself, for a dump of one key.
const std::set<std::string_view, std::less<>> kOwnKeys = {
    "gameTime", "levelState", "level", "scenes",     "coins", "storage", "plants", "player",
    "stations", "register",   "staff", "generation", "ik",    "skin",    "shop",   "prefs"};

}  // namespace

bool WriteStateFile(const nlohmann::json& state, const std::string& target) {
  // Saved keys and texts are bytes from disk: bytes that are not UTF-8 show as U+FFFD.
  const std::string text =
      state.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  // The flush puts the dump out at once, so it keeps its place among other output and does not
  // wait in the buffer.
  if (target == "-") {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    return true;
  }
  // Opening replaces what the file held. If it cannot be opened, the stream is already in a failed
  // state, the write does nothing and the result is false.
  std::ofstream out(target);
  out << text;
  return static_cast<bool>(out);
}

nlohmann::json DumpPrefs(const platform::PreferenceStore& prefs) {
  // An object from the start, so an empty store shows as {}.
  nlohmann::json out = nlohmann::json::object();
  // Not a structured binding: clang 14 (the fuzz build) cannot capture one in a lambda.
  for (const auto& entry : prefs.Entries()) {
    const std::string& key = entry.first;
    // Each alternative is assigned with its own type, so a saved number stays a number in the JSON
    // and a saved text stays a string.
    std::visit([&out, &key](const auto& v) { out[key] = v; }, entry.second);
  }
  return out;
}

// An empty `onlyKey` asks for everything. The state begins as a JSON null and becomes an object
// with the first key written, so asking for one key whose manager is not in the scene can return
// null.
nlohmann::json DumpState(Game& game, std::string_view onlyKey) {
  platform::Engine& engine = game.Engine();
  nlohmann::json state;
  auto wants = [onlyKey](std::string_view key) { return onlyKey.empty() || onlyKey == key; };
  if (wants("gameTime")) state["gameTime"] = engine.Time().gameTime;
  // Both keys come from the same manager, so asking for one writes the two of them.
  if (wants("levelState") || wants("level")) {
    auto* levelManager = engine.FindFirstActive<LevelManager>();
    state["levelState"] =
        levelManager ? Rodizirezar::Core::LevelStateName(levelManager->LevelState()) : "NotPlaying";
    // Without a manager the level is the saved one, or 1 when none is saved. These two keys are
    // therefore present even where no level runs.
    state["level"] = levelManager ? levelManager->Level() : game.Prefs().GetInt("Level", 1);
  }
  if (wants("scenes")) {
    nlohmann::json scenes = nlohmann::json::array();
    for (int i = 0; i < engine.Scenes().SceneCount(); ++i)
      scenes.push_back(engine.Scenes().GetSceneAt(i)->Name());
    state["scenes"] = scenes;
  }
  // The key is tested before the search, so a dump of one key does not look through the scene for
  // the other managers. The blocks below follow the same pattern.
  if (auto* resources = wants("coins") ? engine.FindFirstActive<ResourceController>() : nullptr)
    state["coins"] = resources->Coins();
  if (auto* storage = wants("storage") ? engine.FindFirstActive<StorageController>() : nullptr)
    state["storage"] = {{"name", storage->Name()},
                        {"content", storage->CurrentCapacity()},
                        {"max", storage->MaxCapacity()}};
  if (auto* plantsManager =
          wants("plants") ? engine.FindFirstActive<PowerPlantsManager>() : nullptr) {
    // Keeps the manager's order, so plants[1] in a script is the second plant of its list.
    nlohmann::json plants = nlohmann::json::array();
    for (BasePowerPlant* plant : plantsManager->PowerPlants()) {
      // The zone may be missing, and then the plant is not open. Once built, a plant is not open
      // either, even if its zone is still active.
      const bool zoneOpen = plant->Zone() && plant->Zone()->Object().ActiveInHierarchy();
      plants.push_back({{"name", plant->Name()},
                        {"built", plant->IsBuilded()},
                        {"open", zoneOpen && !plant->IsBuilded()},
                        {"stock", plant->Capacity()},
                        {"dirt", plant->DirtyValue()},
                        {"price", plant->Price()},
                        {"missing", plant->Cost()},
                        {"interval", plant->CurrentPoductionSpeed()},
                        {"panels", PanelsState(*plant)}});
    }
    state["plants"] = plants;
  }
  if (auto* baggage =
          wants("player") ? engine.FindFirstActive<PlayerBaggageController>() : nullptr) {
    // Written as an array, so a script reads the y coordinate as player.position[1].
    const glm::vec3 at = baggage->Transform().Position();
    state["player"] = {{"name", baggage->Object().Name()},
                       {"position", {at.x, at.y, at.z}},
                       {"carried", baggage->Capacity()},
                       {"limit", baggage->CurrentMaxCapacity()},
                       {"capacityLevel", baggage->GetUpgradeData().CurrentLevel}};
  }
  if (auto* stationsManager =
          wants("stations") ? engine.FindFirstActive<RefuelingManager>() : nullptr) {
    nlohmann::json stations = nlohmann::json::array();
    for (RefuelingController* station : stationsManager->Refuelings()) {
      // The same rule as for plants: an active zone and not yet built.
      const bool zoneOpen = station->Zone() && station->Zone()->Object().ActiveInHierarchy();
      stations.push_back({{"name", station->Name()},
                          {"built", station->IsBuilded()},
                          {"open", zoneOpen && !station->IsBuilded()},
                          {"free", station->IsFree()},
                          {"charging", station->IsRefueling()},
                          {"price", station->Price()},
                          {"missing", station->Cost()}});
    }
    state["stations"] = stations;
  }
  // The queue is given as a number of visitors, not as a list.
  if (auto* cashRegister =
          wants("register") ? engine.FindFirstActive<CashRegisterController>() : nullptr)
    state["register"] = {{"name", cashRegister->Name()},
                         {"queue", cashRegister->VisitorsQueue().size()},
                         {"waiting", cashRegister->CashWaitCount()}};
  if (auto* staff = wants("staff") ? engine.FindFirstActive<HelpersManager>() : nullptr)
    state["staff"] = DumpStaff(*staff);
  // A null result leaves the key out, so an expect on it fails as missing instead of comparing
  // with null. The "ik" and "shop" keys work the same way.
  if (wants("generation"))
    if (nlohmann::json generation = DumpGeneration(engine); !generation.is_null())
      state["generation"] = generation;
  if (wants("ik"))
    if (nlohmann::json ik = DumpIK(engine); !ik.is_null()) state["ik"] = std::move(ik);
  // An empty optional leaves the key out, while a JSON null inside it is written as it is. A
  // script can thus tell a scene without a skins manager from one where no skin is active.
  if (wants("skin"))
    if (auto skin = DumpSkin()) state["skin"] = *skin;
  if (wants("shop"))
    if (nlohmann::json shop = DumpShop(engine); !shop.is_null()) state["shop"] = std::move(shop);
  if (wants("prefs")) state["prefs"] = DumpPrefs(game.Prefs());
  // These write keys of their own; asked for any key not named above, they run.
  if (onlyKey.empty() || !kOwnKeys.contains(onlyKey)) {
    // These run for a full dump and for a key that kOwnKeys does not list. A key written above but
    // absent from that list would still be found, at the cost of running all three on each
    // request. A key that one of these writes must not be listed there, or a request for it alone
    // would find nothing.
    DumpFeedback(engine, state);
    DumpTutorial(engine, state);
    DumpInterfaceState(engine, state);
  }
  return state;
}
