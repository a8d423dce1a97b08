#pragma once

// What a test world is built from: the hub's services and a farm scene with a storage and plants,
// and, where a test asks for them, charging stations with the cash register, the visitors and the
// cashier, the player, and walkable ground. Plain values; the world builds the objects from them.

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "player/player_move_settings.h"
#include "production/build_settings.h"
#include "production/mud_settings.h"

namespace test_support {

struct HubSetup {
  int defaultCoins = 50;  // the balance of a new game
};

enum class PlantKind { SolarField, Windmill };

struct PlantSetup {
  std::string name;
  PlantKind kind = PlantKind::SolarField;
  // Where the plant stands; without one, in the farm's rows by its place in the list.
  std::optional<glm::vec3> position;
  bool active = true;
  int maxCapacity = 5;
  float productionSpeed = 2.0f;     // seconds per battery when clean
  float maxProductionSpeed = 6.0f;  // seconds per battery when fully dirty
  float moveDuration = 0.4f;
  int slots = 6;
  float rotationSpeed = 3.0f;              // windmill rotor, degrees per frame when clean
  glm::vec3 panelTilt{30.0f, 0.0f, 0.0f};  // a solar field's panel angles when fully dirty
  // Only without a plants manager, which otherwise decides both: built at the start, or for sale
  // at this price.
  bool built = false;
  int price = 40;
  // The names of its extra panels, in buying order, in a row on the plant's left (-x), 3 m
  // apart, with their zones in line with the plant's; none by default.
  std::vector<std::string> panels;
  float panelBonus = 1.0f;      // seconds off the interval per clean panel
  float panelMoveSpeed = 2.0f;  // the moving part's speed when clean
  int panelBaseCost = 150;
  int panelIncreaseCost = 80;
};

// A solar field, a windmill and a solar field.
std::vector<PlantSetup> ThreePlants();
// A solar field that never produces by itself, so that only the test fills its stock.
PlantSetup IdlePlant(std::string name, glm::vec3 position, bool built = false);

struct PlantsManagerSetup {
  int baseCost = 30;
  int increaseCostPerStep = 25;
};

struct StorageSetup {
  glm::vec3 position{0.0f, 0.0f, -10.0f};
  int maxCapacity = 10;
};

// Charging stations on straight roads, the cash register beside the last one, the visitor pool
// (cloned from the project's own Visitor template), the cashier and a worker standing in for the
// player at the register.
struct ChargingSetup {
  int stations = 3;
  float stationSpacing = 3.0f;  // station i stands at x = -6 + i * spacing
  float refuelingDuration = 3.0f;
  int chargeAmount = 2;
  int baseCost = 30;
  int increaseCostPerStep = 20;
  int queuePlaces = 2;
  int cashModels = 3;
  int income = 10;
  float collectInterval = 1.0f;
  bool cashier = true;
};

struct PlayerSetup {
  glm::vec3 position{0.0f};
  int carryLimit = 3;
  int carryCeiling = 5;
  int carrySlots = 5;
};

// The staff's manager with its helpers, the helpers' two upgrades and the repairer, beside the
// charging farm's cashier (which it needs). Helpers wait at spawn points in a row in front of the
// storage; the repairer waits between the plants.
struct StaffSetup {
  int helpers = 3;
  int helperCost = 100;
  int helperSlots = 5;
  int repairerCost = 120;
  int capacityBaseCost = 40;
  int capacityIncreaseCostByLevel = 20;
  int capacityMaxLevel = 3;
  int baseCapacity = 3;
  int increaseCapacityByLevel = 1;
  int speedBaseCost = 30;
  int speedIncreaseCostByLevel = 10;
  int speedMaxLevel = 4;
  float baseSpeed = 3.0f;
  float increaseSpeedByLevel = 1.0f;
  // The manager on an object of its own after the staff, so that the staff is enabled first (by
  // default it sits on the staff's parent and is enabled before them).
  bool managerAfterStaff = false;
};

// Walkable ground on the x-z plane, at the farm's own cell size.
struct GroundSetup {
  glm::vec2 min{-20.0f, -20.0f};
  glm::vec2 max{20.0f, 20.0f};
  float cellSize = 0.2f;
};

struct Layout {
  Layout();

  HubSetup hub;
  StorageSetup storage;
  std::vector<PlantSetup> plants;
  // Without a manager the world opens each plant itself, as its setup says.
  std::optional<PlantsManagerSetup> plantsManager = PlantsManagerSetup();
  std::optional<ChargingSetup> charging;
  std::optional<PlayerSetup> player;
  std::optional<StaffSetup> staff;  // needs charging with its cashier
  std::optional<GroundSetup> ground;  // needed by anything that walks
  // The first-play guidance with its pointer, its camera and a gameplay camera; needs the staff
  // and the player.
  bool tutorial = false;

  // The settings assets the farm refers to, copied into the world's assets at every boot.
  MudSettings mud;
  BuildSettings build;
  PlayerMoveSettings moveSettings;
};

// The farm with its charging stations, on walkable ground; a new game starts with no coins.
Layout ChargingFarm();
// The charging farm with the staff, on walkable ground.
Layout StaffFarm();
// The player on walkable ground among the given plants, which no manager opens; dirt rises at
// once and over a second, and the walk ramps over 0.3 s.
Layout PlayerFarm(std::vector<PlantSetup> plants = {});

}  // namespace test_support
