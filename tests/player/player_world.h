/*
 * Gives a test a running engine that moves only when the test steps it, at a fixed 60 frames a
 * second. Open() loads the two scenes through the engine's scene manager, whose callbacks run the
 * private builders; these create the objects, wire them together and leave pointers to them in the
 * fixture's members. Those pointers are null until Open() has run, and the objects belong to the
 * scenes, not to the fixture. Call Open() once per test, because the builders append to the slot
 * lists. After that a test acts through the joystick, the placing helpers or the components, steps
 * the frames and reads the result from the same members.
 */
#pragma once

// A small world built in code for the player's tests: the hub services (level manager, coins,
// HUD with its joystick, haptics), a level scene with walkable ground, the storage, plants and
// the player with every one of its components, wired as the game's data wires them. Designer
// fields are set through each type's own field declaration, never by reaching into it.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "app/boot/game_types.h"
#include "interface/haptic_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/scene_object.h"
#include "platform/data/asset_library.h"
#include "platform/data/type_registry.h"
#include "platform/motion/animation_curve.h"
#include "platform/motion/animator.h"
#include "platform/motion/tween_manager.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/physics/collider.h"
#include "platform/standard_systems.h"
#include "platform/store/preference_store.h"
#include "platform/view/joystick.h"
#include "platform/view/ui.h"
#include "player/player_animator_controller.h"
#include "player/player_baggage_controller.h"
#include "player/player_effects_controller.h"
#include "player/player_interaction_controller.h"
#include "player/player_move_controller.h"
#include "player/player_move_settings.h"
#include "production/base_power_plant.h"
#include "production/build_settings.h"
#include "production/mud_settings.h"
#include "production/resource_controller.h"
#include "production/storage_controller.h"
#include "production/sun_panel_behaviour.h"
#include "production/trigger_zone.h"
#include "production/ui_hub_behaviour.h"
#include "shell/level_controller.h"
#include "shell/level_manager.h"
#include "shell/preference_keys.h"
#include "shell/tags.h"
#include "support/set_field.h"

namespace player_test {

using test_support::SetField;

// A parabola-like hop of the given height over the normalised flight time, 0 at both ends.
inline platform::AnimationCurve Hop(float height) {
  // The slopes at the keys are those of 4 * height * t * (1 - t): 4 * height at the start, 0 at
  // the top and -4 * height at the end. Hop(1.0f) leaves with slope 4, reaches 1 at t = 0.5 and
  // lands with slope -4.
  return platform::AnimationCurve({{0.0f, 0.0f, 4 * height, 4 * height},
                                   {0.5f, height, 0.0f, 0.0f},
                                   {1.0f, 0.0f, -4 * height, -4 * height}});
}

// The pieces of a plant that tests look at.
struct Plant {
  BasePowerPlant* plant = nullptr;
  platform::SceneObject* body = nullptr;
  platform::SceneObject* zoneObject = nullptr;
  platform::UIImage* clearingFill = nullptr;
  std::vector<platform::Transform*> slots;

  // The zone object's origin, which lies on the ground; the trigger box itself is centred 1 m
  // higher.
  glm::vec3 ZoneCenter() const { return zoneObject->Transform().Position(); }
  // Reads the active flag of ClearingBar, the fill's parent, and not of the fill. The nesting made
  // in AddPlant has to stay as it is for this to work.
  bool Cleaning() const { return clearingFill->Object().Parent()->ActiveSelf(); }
  int ShownSlots() const {
    int shown = 0;
    for (auto* slot : slots) shown += slot->Object().ActiveSelf() ? 1 : 0;
    return shown;
  }
};

struct PlantSetup {
  std::string name;
  glm::vec3 position{0.0f};
  // Number of stock slots to create, which also bounds what ShownSlots() can return.
  int slots = 6;
};

// What the level scene holds, as the player meets it.
struct LevelLayout {
  std::vector<PlantSetup> plants;
  // With the zone offset added, the storage's zone is centred at (0, 0, -12) by default.
  glm::vec3 storageAt{0.0f, 0.0f, -10.0f};
  int storageMax = 10;
  glm::vec3 playerAt{0.0f, 0.0f, 0.0f};
  // The limit the player starts with; it goes into `_currentMaxCapacity`, while carryCeiling goes
  // into `_maxCapacity`.
  int carryLimit = 3;
  int carryCeiling = 5;
  // Number of carry slots to create on the player's back. The default equals carryCeiling, so
  // there is a slot for each battery up to the ceiling.
  int slots = 5;
};

// Zones are 2 x 2 m boxes 2 m in front of their site (towards -z).
inline constexpr glm::vec3 kZoneOffset{0.0f, 0.0f, -2.0f};

class PlayerWorld : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  // The settings get short, round values here, before Open() hands their addresses to the
  // components, so a test can still change them in between. The ramps of 0.3 s take 18 frames
  // each.
  PlayerWorld() {
    RegisterGameTypes(registry);
    engine->System<platform::AssetLibrary>().Configure(AMPFIELD_SOURCE_ASSETS, &registry);
    mud.Delay = 0.0f;
    mud.DirtyingDuration = 1.0f;
    mud.ClearingDuration = 2.0f;
    moveSettings.Speed = 6.0f;
    moveSettings.AccelerationDuration = 0.3f;
    moveSettings.DecelerationDuration = 0.3f;
  }

  // Opens the hub, then the level; each plant is restored unbuilt, or built when listed in
  // `built`, as the plants manager would.
  void Open(const LevelLayout& setup, const std::vector<std::string>& built = {}) {
    // The level's callback copies `setup`, so a caller may pass a temporary such as LevelLayout{}.
    // Both callbacks also hold `this` and write into the fixture's members.
    scenes = {{"Hub", [this](platform::Scene& s) { BuildHub(s); }},
              {"Level", [this, setup](platform::Scene& s) { BuildLevel(s, setup); }}};
    engine->Scenes().SetBuildList(scenes);
    // The tests go on using the joystick and other hub objects after the level is loaded, so Hub
    // is made the shared scene before either load.
    engine->Scenes().SetSharedScene("Hub");
    const auto hub = engine->Scenes().LoadSceneNow("Hub");
    // A failed ASSERT returns from Open() only. In SetUp() that keeps the test body from running,
    // but a test that calls Open() in its own body goes on and would meet null pointers.
    ASSERT_TRUE(hub.Ok()) << hub.Error();
    const auto level = engine->Scenes().LoadSceneNow("Level");
    ASSERT_TRUE(level.Ok()) << level.Error();
    for (auto& [name, parts] : plants) {
      // Names are matched exactly, and a name in `built` that no plant has is passed over without
      // an error.
      const bool isBuilt = std::find(built.begin(), built.end(), name) != built.end();
      parts.plant->Init(isBuilt);
      if (!isBuilt) {
        // Only an unbuilt plant gets its zone opened and a price, here 40, so that the player can
        // pay for it.
        parts.plant->OpenTriggerZone();
        parts.plant->SetCost(40, false);
      }
    }
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->Step(kFrame);
  }
  // Rounds to the nearest whole frame: 0.25 s gives 15 frames and 0.1 s gives 6. Without the 0.5,
  // a quotient that falls just under a whole number would lose a frame. Less than half a frame
  // steps nothing.
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }
  // Tests the condition before each step, so one that already holds costs no frame, and once more
  // after the limit, so the last step counts too. The limit is in game time: the default of 10 s
  // is about 600 frames. Returns false when the time runs out.
  template <class F>
  bool StepUntil(F condition, double limit = 10.0) {
    const double end = engine->Time().gameTime + limit;
    while (engine->Time().gameTime < end) {
      if (condition()) return true;
      Step();
    }
    return condition();
  }

  // Puts batteries into a plant's stock with their slots shown (a fall re-shows the slots).
  static void Stock(Plant& parts, int count) {
    // Stock(parts, 3) sets 4 and then 3, because going straight up to 3 would not be a fall.
    parts.plant->SetCapacity(count + 1);
    parts.plant->SetCapacity(count);
  }
  // Moves the player (the navigation follows) and lets the triggers see it.
  void PlaceAt(const glm::vec3& position) {
    player->Transform().SetPosition(position);
    Step(2);
  }
  // The player is set down in the zone without walking there, so zones on the way are not entered.
  void WalkInto(const Plant& parts) { PlaceAt(parts.ZoneCenter()); }
  void WalkIntoStorage() { PlaceAt(storageZone->Transform().Position()); }
  // Leaves a zone only if playerStart lies outside it. A plant at (0, 0, 2) would have its zone
  // centred on the default start, and the player would still be standing in it.
  void WalkAway() { PlaceAt(playerStart); }

  int ShownCarrySlots() const {
    int shown = 0;
    for (auto* slot : carrySlots) shown += slot->Object().ActiveSelf() ? 1 : 0;
    return shown;
  }
  // The pool also lists the items waiting for use; the active ones are those in flight.
  int FlyingBatteries() const {
    int flying = 0;
    for (auto* item : effects->BattareysPool().items())
      flying += item->Object().ActiveSelf() ? 1 : 0;
    return flying;
  }
  int FlyingCoins() const {
    int flying = 0;
    for (auto* item : effects->MoneyPool().items()) flying += item->Object().ActiveSelf() ? 1 : 0;
    return flying;
  }

  // The registry and the store are declared before the engine, which is given both of them:
  // members are destroyed in reverse order, so these two outlive it.
  platform::TypeRegistry registry;
  platform::MemoryPreferenceStore prefs;
  std::unique_ptr<platform::Engine> engine =
      std::make_unique<platform::Engine>(prefs, platform::AddStandardSystems);
  std::vector<platform::SceneDefinition> scenes;

  PreferenceKeys keys;
  MudSettings mud;
  BuildSettings build;
  // Wired into the player by address in BuildPlayer(); the tests also read it for the speeds and
  // times they expect.
  PlayerMoveSettings moveSettings;

  Rodizirezar::Core::LevelManager* levelManager = nullptr;
  ResourceController* coins = nullptr;
  UIHubBehaviour* hud = nullptr;
  platform::Joystick* joystick = nullptr;
  HapticManager* haptics = nullptr;

  LevelController* levelController = nullptr;
  StorageController* storage = nullptr;
  platform::SceneObject* storageZone = nullptr;
  platform::Transform* storageTarget = nullptr;
  // A map keeps its entries in place when more are added, so the Plant& that AddPlant() returns
  // stays valid while further plants are built.
  std::map<std::string, Plant> plants;

  platform::SceneObject* player = nullptr;
  glm::vec3 playerStart{0.0f};
  platform::NavAgent* agent = nullptr;
  platform::Animator* animator = nullptr;
  PlayerMoveController* move = nullptr;
  PlayerAnimatorController* animatorController = nullptr;
  PlayerBaggageController* baggage = nullptr;
  PlayerEffectsController* effects = nullptr;
  PlayerInteractionController* interaction = nullptr;
  // In order from the lowest slot of the stack to the highest.
  std::vector<platform::Transform*> carrySlots;
  platform::SceneObject* maxNotice = nullptr;
  platform::Transform* moneySpawn = nullptr;
  platform::Transform* moneyEnd = nullptr;

 private:
  void BuildHub(platform::Scene& scene) {
    platform::SceneObject* hub = scene.CreateObject("Hub");
    levelManager =
        hub->CreateChild("LevelManager")->AddComponent<Rodizirezar::Core::LevelManager>();
    coins = hub->CreateChild("ResourceController")->AddComponent<ResourceController>();
    haptics = hub->CreateChild("HapticManager")->AddComponent<HapticManager>();
    platform::SceneObject* hudObject = scene.CreateObject("HUD");
    hud = hudObject->AddComponent<UIHubBehaviour>();
    joystick = hudObject->CreateChild("Joystick")->AddComponent<platform::Joystick>();
    // A drag of 100 units is a full deflection, whatever its direction: {100, 0} and {60, 80} both
    // reach it.
    joystick->handleRange = 100.0f;
    // The joystick is not bound in the container below; it is reached through this field of the
    // HUD.
    SetField(*hud, "_joystick", joystick);
    SetField(*hud, "_coinsTextField",
             hudObject->CreateChild("CoinsText")->AddComponent<platform::UIText>());
    // Hub loads before Level, so these four are bound by the time the level's components are
    // created.
    scene.Container().Bind(levelManager);
    scene.Container().Bind(coins);
    scene.Container().Bind(haptics);
    scene.Container().Bind(hud);
  }

  // A site's zone with its marker.
  static TriggerZone* AddZone(platform::SceneObject& object, platform::SceneObject& site) {
    // Adds no collider: the caller has to put a trigger collider on the same object. The zone
    // refers back to `site`, the parent object that carries the plant or storage component, and
    // not to its own object.
    auto* zone = object.AddComponent<TriggerZone>();
    SetField(*zone, "_returningGO", &site);
    SetField(*zone, "_body", &object.CreateChild("Marker")->Transform());
    return zone;
  }

  Plant& AddPlant(platform::SceneObject& parent, const PlantSetup& setup) {
    // Creates the entry on first use, so plant names must be unique within a layout; a second
    // plant of the same name would overwrite the pointers and add its slots to the first one's
    // list.
    Plant& parts = plants[setup.name];
    platform::SceneObject* object = parent.CreateChild(setup.name);
    // The parent object stays at the origin, so the position in the layout is also the world
    // position.
    object->Transform().SetLocalPosition(setup.position);
    parts.body = object->CreateChild("Body");
    platform::SceneObject* stock = object->CreateChild("Stock");
    for (int i = 0; i < setup.slots; ++i) {
      platform::SceneObject* slot = stock->CreateChild("Slot" + std::to_string(i + 1));
      // A row along x, 0.4 m apart: the default six slots run from x = 0 to x = 2.
      slot->Transform().SetLocalPosition({0.4f * static_cast<float>(i), 0.5f, 1.0f});
      parts.slots.push_back(&slot->Transform());
    }
    parts.clearingFill =
        object->CreateChild("ClearingBar")->CreateChild("Fill")->AddComponent<platform::UIImage>();
    platform::UIText* costText =
        object->CreateChild("CostLabel")->CreateChild("CostText")->AddComponent<platform::UIText>();
    parts.zoneObject = object->CreateChild("Zone");
    parts.zoneObject->Transform().SetLocalPosition(kZoneOffset);
    auto* zone = AddZone(*parts.zoneObject, *object);
    // 2 m high and centred at y = 1, so the box stands on the ground from y = 0 to y = 2 and meets
    // the player's capsule. For a plant at (5, 0, 0) it covers x from 4 to 6 and z from -3 to -1.
    parts.zoneObject->AddComponent<platform::Collider>()->SetBox({2.0f, 2.0f, 2.0f},
                                                                 {0.0f, 1.0f, 0.0f});
    parts.zoneObject->GetComponent<platform::Collider>()->isTrigger = true;

    // The concrete type matters only for creating the component; the fields below are set through
    // the BasePowerPlant reference.
    parts.plant = object->AddComponent<SunPanelBehaviour>();
    BasePowerPlant& plant = *parts.plant;
    SetField(plant, "_body", parts.body);
    SetField(plant, "_helpersPoint", &object->CreateChild("HelpersPoint")->Transform());
    SetField(plant, "_stock", stock);
    SetField(plant, "_warningImage",
             object->CreateChild("Warning")->AddComponent<platform::UIImage>());
    SetField(plant, "_movedBatteryStartPoint",
             &stock->CreateChild("MovedBatteryStart")->Transform());
    SetField(plant, "_movedBattery", &stock->CreateChild("MovedBattery")->Transform());
    // Production is slow enough that only the tests put batteries into the stock.
    SetField(plant, "_productionSpeed", 1000.0f);
    SetField(plant, "_maxProductionSpeed", 1000.0f);
    SetField(plant, "_costText", costText);
    SetField(plant, "_clearingFillImage", parts.clearingFill);
    SetField(plant, "_batterys", parts.slots);
    // The plants share one MudSettings and one BuildSettings, so a change to either in a test
    // concerns them all.
    SetField(plant, "_mudSettings", &mud);
    SetField(plant, "_buildSettings", &build);
    SetField(plant, "_zone", zone);
    return parts;
  }

  void BuildLevel(platform::Scene& scene, const LevelLayout& setup) {
    platform::SceneObject* ground = scene.CreateObject("Ground");
    auto* surface = ground->AddComponent<platform::NavMeshSurface>();
    // Walkable ground of 60 x 60 m around the origin; sites and player positions have to stay
    // within 30 m of it on both axes.
    surface->ground.push_back({{-30.0f, -30.0f}, {30.0f, 30.0f}});

    levelController = scene.CreateObject("Level")->AddComponent<LevelController>();
    SetField(*levelController, "_keys", &keys);

    platform::SceneObject* storageObject = scene.CreateObject("Storage");
    storageObject->Transform().SetLocalPosition(setup.storageAt);
    storage = storageObject->AddComponent<StorageController>();
    storageTarget = &storageObject->CreateChild("TargetPoint")->Transform();
    // 2 m above the storage's own origin, which is (0, 2, -10) in the default layout.
    storageTarget->SetLocalPosition({0.0f, 2.0f, 0.0f});
    SetField(*storage, "_batterysTargetPoint", storageTarget);
    SetField(*storage, "_maxCapacity", setup.storageMax);
    SetField(*storage, "_heplersPoint", &storageObject->CreateChild("HelpersPoint")->Transform());
    platform::SceneObject* storageLabel = storageObject->CreateChild("Label");
    SetField(*storage, "_filledImage",
             storageLabel->CreateChild("Fill")->AddComponent<platform::UIImage>());
    SetField(*storage, "_capacityText",
             storageLabel->CreateChild("CapacityText")->AddComponent<platform::UIText>());
    storageZone = storageObject->CreateChild("Zone");
    storageZone->Transform().SetLocalPosition(kZoneOffset);
    // The returned zone is dropped, since no field of the storage is set to it, unlike a plant's
    // `_zone`.
    AddZone(*storageZone, *storageObject);
    auto* storageTrigger = storageZone->AddComponent<platform::Collider>();
    storageTrigger->SetBox({2.0f, 2.0f, 2.0f}, {0.0f, 1.0f, 0.0f});
    storageTrigger->isTrigger = true;

    platform::SceneObject* farm = scene.CreateObject("Plants");
    for (const PlantSetup& plant : setup.plants) AddPlant(*farm, plant);

    // Has to come before the bindings below, because `baggage` is null until the player is built.
    BuildPlayer(scene, setup);
    scene.Container().Bind(levelController);
    scene.Container().Bind(storage);
    scene.Container().Bind(baggage);
  }

  void BuildPlayer(platform::Scene& scene, const LevelLayout& setup) {
    player = scene.CreateObject("Player");
    playerStart = setup.playerAt;
    player->Transform().SetLocalPosition(setup.playerAt);
    agent = player->AddComponent<platform::NavAgent>();
    agent->radius = 0.4f;
    // Quick to answer the stick, as the game's data has it.
    agent->acceleration = 1000.0f;
    agent->updateRotation = false;
    // As wide as the agent's radius, and 1.8 m high around y = 0.9, so the feet are at the
    // object's origin.
    player->AddComponent<platform::Collider>()->SetCapsule(0.4f, 1.8f, {0.0f, 0.9f, 0.0f});

    animator = player->AddComponent<platform::Animator>();
    // The triggers and the multiplier that the tests read by name have to be listed here, spelled
    // the same way. The multiplier starts at 1, the value for a stick at rest.
    animator->parameters = {
        {"Idle", platform::Animator::ParameterType::Trigger, 0.0f},
        {"Move", platform::Animator::ParameterType::Trigger, 0.0f},
        {"MoveSpeedMultiplier", platform::Animator::ParameterType::Float, 1.0f}};
    // TopLayer starts at weight 0, so the carrying pose is out until it is blended in.
    animator->layers = {{"Base Layer", 1.0f}, {"TopLayer", 0.0f}};

    move = player->AddComponent<PlayerMoveController>();
    SetField(*move, "_moveSettings", &moveSettings);
    animatorController = player->AddComponent<PlayerAnimatorController>();
    SetField(*animatorController, "_animator", animator);

    platform::SceneObject* stack = player->CreateChild("Baggage");
    for (int i = 0; i < setup.slots; ++i) {
      platform::SceneObject* slot = stack->CreateChild("Slot" + std::to_string(i + 1));
      // Slots are stacked 0.5 m apart behind the player: the default five stand at heights 1.0,
      // 1.5, 2.0, 2.5 and 3.0.
      slot->Transform().SetLocalPosition({0.0f, 1.0f + 0.5f * static_cast<float>(i), -0.5f});
      slot->CreateChild("Battery");
      carrySlots.push_back(&slot->Transform());
    }
    maxNotice = player->CreateChild("MaxNotification");
    baggage = player->AddComponent<PlayerBaggageController>();
    SetField(*baggage, "_baggage", carrySlots);
    // The limit must not start above the ceiling set on the next line; the defaults are 3 and 5.
    SetField(*baggage, "_currentMaxCapacity", setup.carryLimit);
    SetField(*baggage, "_maxCapacity", setup.carryCeiling);
    SetField(*baggage, "_baseCost", 20);
    SetField(*baggage, "_increaseCostByLevel", 10);
    SetField(*baggage, "_maxNotification", maxNotice);

    // Both coin points are children of the player and so move along with it. Coins start 1.5 m up
    // and 0.5 m ahead, and end at 1 m up on its axis.
    moneySpawn = &player->CreateChild("MoneySpawnPoint")->Transform();
    moneySpawn->SetLocalPosition({0.0f, 1.5f, 0.5f});
    moneyEnd = &player->CreateChild("MoneyEndPoint")->Transform();
    moneyEnd->SetLocalPosition({0.0f, 1.0f, 0.0f});
    effects = player->AddComponent<PlayerEffectsController>();
    SetField(*effects, "_battareyTemplate", platform::TemplateRef{"FlyingBattery"});
    SetField(*effects, "_battareyMoveYOffsetCurve", Hop(1.0f));
    SetField(*effects, "_moneyTemplate", platform::TemplateRef{"FlyingCoin"});
    SetField(*effects, "_moneySpawnPoint", moneySpawn);
    SetField(*effects, "_moneyEndPoint", moneyEnd);
    // Coins hop half as high as batteries: 0.5 at the middle of the flight, against 1.0.
    SetField(*effects, "_moneyMoveYOffset", Hop(0.5f));
    SetField(*effects, "_moneyEndRotation", glm::vec3(90.0f, 0.0f, 0.0f));

    interaction = player->AddComponent<PlayerInteractionController>();
    // Set while the scene is still being built, so the tag is in place before the first stepped
    // frame can bring the player into a zone.
    player->SetTag(Tags::kPlayer);
    (void)scene;
  }
};

}  // namespace player_test
