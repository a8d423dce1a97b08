#include "app/state_dump.h"

#include <cstdio>
#include <fstream>

#include "app/boot/game.h"
#include "charging/cash_register_controller.h"
#include "charging/refueling_controller.h"
#include "charging/refueling_manager.h"
#include "player/player_baggage_controller.h"
#include "production/power_plants_manager.h"
#include "production/resource_controller.h"
#include "production/storage_controller.h"
#include "shell/level_manager.h"

using Rodizirezar::Core::LevelManager;

bool WriteStateFile(const nlohmann::json& state, const std::string& target) {
  // Saved keys and texts are bytes from disk: bytes that are not UTF-8 show as U+FFFD.
  const std::string text =
      state.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  if (target == "-") {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    return true;
  }
  std::ofstream out(target);
  out << text;
  return static_cast<bool>(out);
}

nlohmann::json DumpPrefs(const platform::PreferenceStore& prefs) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, value] : prefs.Entries())
    std::visit([&out, &key](const auto& v) { out[key] = v; }, value);
  return out;
}

nlohmann::json DumpState(Game& game) {
  platform::Engine& engine = game.Engine();
  nlohmann::json state;
  state["gameTime"] = engine.Time().gameTime;
  auto* levelManager = engine.FindFirstActive<LevelManager>();
  state["levelState"] =
      levelManager ? Rodizirezar::Core::LevelStateName(levelManager->LevelState()) : "NotPlaying";
  state["level"] = levelManager ? levelManager->Level() : game.Prefs().GetInt("Level", 1);
  nlohmann::json scenes = nlohmann::json::array();
  for (int i = 0; i < engine.Scenes().SceneCount(); ++i)
    scenes.push_back(engine.Scenes().GetSceneAt(i)->Name());
  state["scenes"] = scenes;
  if (auto* resources = engine.FindFirstActive<ResourceController>())
    state["coins"] = resources->Coins();
  if (auto* storage = engine.FindFirstActive<StorageController>())
    state["storage"] = {{"name", storage->Name()},
                        {"content", storage->CurrentCapacity()},
                        {"max", storage->MaxCapacity()}};
  if (auto* plantsManager = engine.FindFirstActive<PowerPlantsManager>()) {
    nlohmann::json plants = nlohmann::json::array();
    for (BasePowerPlant* plant : plantsManager->PowerPlants()) {
      const bool zoneOpen = plant->Zone() && plant->Zone()->Object().ActiveInHierarchy();
      plants.push_back({{"name", plant->Name()},
                        {"built", plant->IsBuilded()},
                        {"open", zoneOpen && !plant->IsBuilded()},
                        {"stock", plant->Capacity()},
                        {"dirt", plant->DirtyValue()},
                        {"price", plant->Price()},
                        {"missing", plant->Cost()}});
    }
    state["plants"] = plants;
  }
  if (auto* baggage = engine.FindFirstActive<PlayerBaggageController>()) {
    const glm::vec3 at = baggage->Transform().Position();
    state["player"] = {{"name", baggage->Object().Name()},
                       {"position", {at.x, at.y, at.z}},
                       {"carried", baggage->Capacity()},
                       {"limit", baggage->CurrentMaxCapacity()}};
  }
  if (auto* stationsManager = engine.FindFirstActive<RefuelingManager>()) {
    nlohmann::json stations = nlohmann::json::array();
    for (RefuelingController* station : stationsManager->Refuelings()) {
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
  if (auto* cashRegister = engine.FindFirstActive<CashRegisterController>())
    state["register"] = {{"name", cashRegister->Name()},
                         {"queue", cashRegister->VisitorsQueue().size()},
                         {"waiting", cashRegister->CashWaitCount()}};
  state["prefs"] = DumpPrefs(game.Prefs());
  return state;
}
