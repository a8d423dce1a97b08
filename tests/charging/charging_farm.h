/*
 * Builds two scenes in code and keeps raw pointers to the parts a test wants to reach. Boot drops
 * the previous engine, starts a new one over `prefs`, and loads the hub and then the farm; loading
 * runs BuildHub and BuildFarm, which create the objects, set their fields and fill the pointers.
 * The scene objects live with the engine, so these pointers hold only until the next Boot or Wipe,
 * while `prefs` stays and lets Restart act as a second launch. InitStaff and Play come after Boot,
 * and Step then moves time on in fixed frames.
 */
#pragma once

// A farm built in code for the charging tests and the benchmark: the hub's services, a level with
// a storage, plants, charging stations on straight roads, the cash register, the visitor pool
// (cloned from the project's own Visitor template) and the cashier, on a flat navigation mesh.
// Designer fields are set through the components' own field declarations, as scene data sets them.

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/boot/game_types.h"
#include "charging/cash_register_controller.h"
#include "charging/cashier_behaviour.h"
#include "charging/cashier_upgrade_controller.h"
#include "charging/i_cashier_staff.h"
#include "charging/refueling_controller.h"
#include "charging/refueling_manager.h"
#include "charging/road_spline.h"
#include "charging/visitor_behaviour.h"
#include "charging/visitors_manager.h"
#include "interface/effects_manager.h"
#include "interface/haptic_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/data/asset_library.h"
#include "platform/data/type_registry.h"
#include "platform/motion/animator.h"
#include "platform/motion/tween_manager.h"
#include "platform/navigation/nav_obstacle.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/standard_systems.h"
#include "platform/store/preference_store.h"
#include "platform/view/ui.h"
#include "production/base_power_plant.h"
#include "production/build_settings.h"
#include "production/mud_settings.h"
#include "production/power_plants_manager.h"
#include "production/resource_controller.h"
#include "production/storage_controller.h"
#include "production/trigger_zone.h"
#include "production/ui_hub_behaviour.h"
#include "shell/level_controller.h"
#include "shell/level_manager.h"
#include "shell/preference_keys.h"
#include "support/set_field.h"

namespace charging_test {

using test_support::SetField;

// The staff's owner as the cashier and its upgrade see it.
class Staff : public ICashierStaff {
 public:
  ::CashierBehaviour* Cashier() const override { return cashier; }
  ::CashierUpgradeController* CashierUpgradeController() const override { return upgrade; }
  ::CashierBehaviour* cashier = nullptr;
  ::CashierUpgradeController* upgrade = nullptr;
};

// Stands where the player would: in the register's zone, once per physics step, while `standing`.
class RegisterWorker : public platform::Component {
 public:
  // Passes on its own cashierHired and serviceDuration, so a test chooses both by setting the
  // fields, without hiring a cashier.
  void OnPhysicsStep() override {
    if (!standing || !cashRegister) return;
    // Null means there is nothing to record, so coinsFrom grows only on steps where the register
    // returns a transform, and keeps the order of those steps.
    if (platform::Transform* from = cashRegister->OnPlayerStay(cashierHired, serviceDuration))
      coinsFrom.push_back(from);
  }
  CashRegisterController* cashRegister = nullptr;
  bool standing = false;
  bool cashierHired = false;
  float serviceDuration = 2.0f;
  std::vector<platform::Transform*> coinsFrom;
};

struct StationParts {
  platform::SceneObject* object = nullptr;
  RefuelingController* station = nullptr;
  RoadSpline* road = nullptr;
  TriggerZone* zone = nullptr;
  platform::UIText* costText = nullptr;
  platform::UIImage* progress = nullptr;
  platform::SceneObject* body = nullptr;
  platform::SceneObject* wires = nullptr;

  // Relies on the text being a direct child of its label, as BuildStation nests it; progressBar()
  // relies on the same for the fill.
  platform::SceneObject* label() const { return costText->Object().Parent(); }
  platform::SceneObject* progressBar() const { return progress->Object().Parent(); }
  bool zoneShown() const { return zone->Object().ActiveSelf(); }
};

struct RegisterParts {
  CashRegisterController* cashRegister = nullptr;
  platform::UIImage* notification = nullptr;
  platform::UIImage* serviceFill = nullptr;
  std::vector<platform::SceneObject*> models;
  platform::Transform* visitorPoint = nullptr;
  std::vector<platform::Transform*> places;
  platform::NavObstacle* stool = nullptr;
  platform::Transform* cashierPoint = nullptr;

  int ShownModels() const {
    int shown = 0;
    for (const platform::SceneObject* model : models) shown += model->ActiveSelf() ? 1 : 0;
    return shown;
  }
};

struct CashierParts {
  CashierBehaviour* cashier = nullptr;
  CashierUpgradeController* upgrade = nullptr;
  platform::NavAgent* agent = nullptr;
  platform::Animator* animator = nullptr;
  // A child of the Cashier object and not of the body, so it stays put when the agent walks.
  platform::Transform* spawnPoint = nullptr;
};

// Boot keeps a copy, which the builders read while the scenes load and Restart uses again.
struct Layout {
  int stations = 3;
  int plants = 2;
  int queuePlaces = 2;
  int cashModels = 3;
  int income = 10;
  float collectInterval = 1.0f;
  float refuelingDuration = 3.0f;
  int chargeAmount = 2;
  int baseCost = 30;
  int increaseCostPerStep = 20;
  int coins = 0;
  // Station i stands at (x0 + i * spacing, 0, z); the register beside the last one.
  float stationSpacing = 3.0f;
  // When false, the pointers in CashierParts stay null and InitStaff must not be called, since it
  // dereferences them.
  bool withCashier = true;
  // The walkable ground on the x-z plane.
  glm::vec2 groundMin{-30.0f, -20.0f};
  // With the default spacing the register stands at x = 3 * stations - 4, so 12 stations would put
  // it at 32, off this ground, unless the rectangle grows too.
  glm::vec2 groundMax{30.0f, 20.0f};
};

// An engine over memory preferences with the hub's services and one farm level, stepped in frames
// of 1/60 s. The level starts playing half a second after its first frame, or at once with Play().
class ChargingFarm {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  // Names the object that carries LevelController and is part of the keys that SaveBuilt and
  // SavePlantBuilt write.
  static constexpr const char* kLevelName = "Level";
  // Roads run along +z: start, queue point, charging point, end.
  static constexpr float kRoadStart = -6.0f, kQueueAt = -3.0f, kChargeAt = 0.0f, kRoadEnd = 6.0f;

  ChargingFarm() { RegisterGameTypes(registry); }
  virtual ~ChargingFarm() {
    // Done by hand because keys, build and mud are declared after `engine` and would otherwise be
    // destroyed before it, while components still hold their addresses.
    engine.reset();
    // The events are static and outlive this object, so a handler left here would still be called
    // in the next test.
    VisitorBehaviour::OnVisitorInPlace.Clear();
    VisitorBehaviour::OnVisitorGone.Clear();
  }

  // Opens the hub and the farm as a launch does, over the saved progress in `prefs`.
  void Boot(Layout layout = Layout()) {
    engine.reset();  // an earlier launch goes first, scenes and all
    // BuildFarm appends to this list, so entries of an earlier launch would stay in front as
    // dangling pointers. The register's lists are filled the same way.
    stations.clear();
    cashRegister = RegisterParts();
    cashier = CashierParts();
    _layout = layout;
    Rodizirezar::Core::LevelManager::PauseInitialisationDueToPreloading = true;
    // Repeated from the destructor because Restart begins a new launch without destroying the
    // fixture.
    VisitorBehaviour::OnVisitorInPlace.Clear();
    VisitorBehaviour::OnVisitorGone.Clear();
    engine = std::make_unique<platform::Engine>(prefs, platform::AddStandardSystems);
    engine->System<platform::TweenManager>();
    engine->System<platform::Physics>();
    // The Visitor template named in BuildFarm is looked up in these assets, and the registry tells
    // the library the game's types.
    engine->System<platform::AssetLibrary>().Configure(AMPFIELD_SOURCE_ASSETS, &registry);
    platform::NavMeshDescription ground;
    ground.AddGroundRectangle(layout.groundMin, layout.groundMax);
    ground.cellSize = 0.3f;
    // Thrown, not asserted, since this class also serves code without gtest; going on without a
    // navigation mesh would only fail later and less clearly.
    if (platform::Status built = engine->System<platform::Navigation>().Build(ground); !built)
      throw std::runtime_error(built.Error());
    // The builders capture `this` and run inside Load, so this object must stay where it is while
    // the engine lives.
    engine->Scenes().SetBuildList({{"Hub", [this](platform::Scene& scene) { BuildHub(scene); }},
                                   {"Farm", [this](platform::Scene& scene) { BuildFarm(scene); }}});
    engine->Scenes().SetSharedScene("Hub");
    // The hub comes first, so its services are bound before any farm object exists.
    Load("Hub");
    Load("Farm");
  }
  // A new launch over the same saved progress.
  void Restart() { Boot(_layout); }
  // Forgets every saved value, as a new game.
  void Wipe() {
    // The engine runs over `prefs`, so it goes before the store is replaced. The scene pointers
    // are not cleared and must not be used until the next Boot.
    engine.reset();
    prefs = platform::MemoryPreferenceStore();
  }

  void Play() { levels->StartLevel(); }
  void Step(int frames = 1) {
    // Each step is one whole frame, so Step(60) adds 1 s of game time; a count of 0 or less does
    // nothing.
    for (int i = 0; i < frames; ++i) engine->Step(kFrameSeconds);
  }
  // Rounds to the nearest frame: 0.01 s is 0.6 of a frame and runs one, 0.005 s runs none.
  // Truncation could lose a frame when the division lands just below a whole number.
  void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrameSeconds))); }
  double Now() const { return engine->Time().gameTime; }

  const std::vector<VisitorBehaviour*>& Pool() const { return visitors->VisitorsPool(); }
  int ActiveVisitors() const {
    int active = 0;
    for (const VisitorBehaviour* v : Pool()) active += v->Object().ActiveSelf() ? 1 : 0;
    return active;
  }
  // The active visitor of a station in a state, or null.
  VisitorBehaviour* VisitorOf(const StationParts& parts, VisitorStates state) const {
    // Inactive pool members are passed over whatever station they still refer to; if several
    // match, the first in pool order is returned.
    for (VisitorBehaviour* v : Pool())
      if (v->Object().ActiveSelf() && v->RefuelingController() == parts.station &&
          v->State() == state)
        return v;
    return nullptr;
  }
  // Builds a station in an earlier run.
  void SaveBuilt(int stationIndex) {
    // The index counts from 0 and the key from 1: index 0 writes Station1LevelOpen. Call it before
    // Boot so that the launch finds the value.
    prefs.SetInt("Station" + std::to_string(stationIndex + 1) + kLevelName + "Open", 1);
  }
  // Same counting, but the key ends in Build: index 1 writes Plant2LevelBuild.
  void SavePlantBuilt(int plantIndex) {
    prefs.SetInt("Plant" + std::to_string(plantIndex + 1) + kLevelName + "Build", 1);
  }
  // What the staff manager does when it is enabled: initialise the cashier's upgrade and the
  // cashier, handing itself over.
  void InitStaff() {
    // Filled before the Init calls, because both components receive this Staff and can reach each
    // other through it. Boot makes new components, so the call is needed again after each Restart.
    staff.cashier = cashier.cashier;
    staff.upgrade = cashier.upgrade;
    cashier.upgrade->Init(&staff);
    cashier.cashier->Init(&staff);
  }

  platform::TypeRegistry registry;
  platform::MemoryPreferenceStore prefs;
  std::unique_ptr<platform::Engine> engine;
  // LevelController gets the address of `keys`, stations and plants that of `build`, plants that
  // of `mud`, so all of them refer to these very objects.
  PreferenceKeys keys;
  BuildSettings build;
  MudSettings mud;

  Rodizirezar::Core::LevelManager* levels = nullptr;
  ResourceController* resources = nullptr;
  HapticManager* haptics = nullptr;
  LevelController* levelController = nullptr;
  StorageController* storage = nullptr;
  PowerPlantsManager* plants = nullptr;
  RefuelingManager* manager = nullptr;
  // Entry i is the object named Station(i + 1).
  std::vector<StationParts> stations;
  RegisterParts cashRegister;
  VisitorsManager* visitors = nullptr;
  platform::Transform* spawnPoint = nullptr;
  CashierParts cashier;
  Staff staff;
  RegisterWorker* worker = nullptr;
  // Runs when the farm's objects exist, before anything is created or enabled.
  std::function<void()> onFarmBuilt;

 private:
  void Load(const std::string& name) {
    if (const auto scene = engine->Scenes().LoadSceneNow(name); !scene)
      throw std::runtime_error(scene.Error());
  }

  void BuildHub(platform::Scene& scene) {
    platform::SceneObject* root = scene.CreateObject("Hub");
    levels = root->CreateChild("LevelManager")->AddComponent<Rodizirezar::Core::LevelManager>();
    resources = root->CreateChild("Resources")->AddComponent<ResourceController>();
    SetField(*resources, "_defaultLevelCoins", _layout.coins);
    platform::SceneObject* hudObject = root->CreateChild("HUD");
    auto* hud = hudObject->AddComponent<UIHubBehaviour>();
    SetField(*hud, "_coinsTextField",
             hudObject->CreateChild("CoinsText")->AddComponent<platform::UIText>());
    haptics = root->CreateChild("Haptics")->AddComponent<HapticManager>();
    SetField(*haptics, "minTimeBetweenHaptic", 0.0f);
    auto* effects = root->CreateChild("Effects")->AddComponent<Rodizirezar::Core::EffectsManager>();
    scene.Container().Bind(levels);
    scene.Container().Bind(resources);
    scene.Container().Bind(hud);
    scene.Container().Bind(haptics);
    scene.Container().Bind(effects);
  }

  StationParts BuildStation(platform::SceneObject& parent, int index) {
    StationParts parts;
    parts.object = parent.CreateChild("Station" + std::to_string(index + 1));
    // Local to the Stations object at x = -6: three stations at the default spacing of 3 stand at
    // world x -6, -3 and 0.
    parts.object->Transform().SetLocalPosition(
        {_layout.stationSpacing * static_cast<float>(index), 0.0f, 0.0f});
    parts.station = parts.object->AddComponent<RefuelingController>();
    platform::SceneObject* road = parts.object->CreateChild("Road");
    parts.road = road->AddComponent<RoadSpline>();
    SetField(*parts.road, "_points",
             std::vector<glm::vec3>{
                 {0, 0, kRoadStart}, {0, 0, kQueueAt}, {0, 0, kChargeAt}, {0, 0, kRoadEnd}});
    // Straight pieces make distances along the road plain differences in z, such as 6 from the
    // start at -6 to the charging point at 0.
    SetField(*parts.road, "_interpolation", platform::SplineInterpolation::Linear);
    parts.body = parts.object->CreateChild("Body");
    parts.body->Transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    parts.wires = parts.object->CreateChild("Wires");
    platform::SceneObject* zone = parts.object->CreateChild("Zone");
    zone->Transform().SetLocalPosition({1.0f, 0.0f, 2.0f});
    parts.zone = AddZone(*zone, *parts.object);
    auto* volume = zone->AddComponent<platform::Collider>();
    volume->SetBox({1.5f, 2.0f, 1.5f});
    volume->isTrigger = true;
    parts.costText = parts.object->CreateChild("CostLabel")
                         ->CreateChild("CostText")
                         ->AddComponent<platform::UIText>();
    parts.progress = parts.object->CreateChild("ProgressBar")
                         ->CreateChild("Fill")
                         ->AddComponent<platform::UIImage>();

    RefuelingController& s = *parts.station;
    // These three are indices into _points above: 1 is the queue point at z -3, 2 the charging
    // point at 0, 3 the end at 6. Inserting a point into the road shifts them.
    SetField(s, "_queuePoint", 1);
    SetField(s, "_refuelingPoint", 2);
    SetField(s, "_endPoint", 3);
    SetField(s, "_zone", parts.zone);
    SetField(s, "_spline", parts.road);
    SetField(s, "_refuelingPregressImage", parts.progress);
    SetField(s, "_costText", parts.costText);
    SetField(s, "_buildSettings", &build);
    SetField(s, "_body", parts.body);
    SetField(s, "_wires", parts.wires);
    return parts;
  }

  // A site's zone with its marker.
  static TriggerZone* AddZone(platform::SceneObject& object, platform::SceneObject& site) {
    // The zone refers back to the site, the object that carries the station or plant component,
    // and not to the object it sits on itself.
    auto* zone = object.AddComponent<TriggerZone>();
    SetField(*zone, "_returningGO", &site);
    SetField(*zone, "_body", &object.CreateChild("Marker")->Transform());
    return zone;
  }

  void BuildStorage(platform::SceneObject& farm) {
    platform::SceneObject* object = farm.CreateChild("Storage");
    storage = object->AddComponent<StorageController>();
    SetField(*storage, "_maxCapacity", 10);
    // Field names go to SetField as strings, so they have to match the component's own spelling,
    // here _heplersPoint.
    SetField(*storage, "_heplersPoint", &object->CreateChild("HelpersPoint")->Transform());
    SetField(*storage, "_batterysTargetPoint", &object->CreateChild("TargetPoint")->Transform());
    platform::SceneObject* label = object->CreateChild("Label");
    SetField(*storage, "_filledImage",
             label->CreateChild("Fill")->AddComponent<platform::UIImage>());
    SetField(*storage, "_capacityText",
             label->CreateChild("CapacityText")->AddComponent<platform::UIText>());
  }

  // A plant with every part it refers to and no battery slots.
  void BuildPlant(platform::SceneObject& object) {
    BasePowerPlant& plant = *object.AddComponent<BasePowerPlant>();
    platform::SceneObject* stock = object.CreateChild("Stock");
    SetField(plant, "_body", object.CreateChild("Body"));
    SetField(plant, "_helpersPoint", &object.CreateChild("HelpersPoint")->Transform());
    SetField(plant, "_stock", stock);
    SetField(
        plant, "_costText",
        object.CreateChild("CostLabel")->CreateChild("CostText")->AddComponent<platform::UIText>());
    SetField(
        plant, "_clearingFillImage",
        object.CreateChild("ClearingBar")->CreateChild("Fill")->AddComponent<platform::UIImage>());
    SetField(plant, "_warningImage",
             object.CreateChild("Warning")->AddComponent<platform::UIImage>());
    SetField(plant, "_movedBatteryStartPoint",
             &stock->CreateChild("MovedBatteryStart")->Transform());
    SetField(plant, "_movedBattery", &stock->CreateChild("MovedBattery")->Transform());
    SetField(plant, "_mudSettings", &mud);
    SetField(plant, "_buildSettings", &build);
    SetField(plant, "_zone", AddZone(*object.CreateChild("Zone"), object));
  }

  void BuildRegister(platform::SceneObject& farm, glm::vec3 at) {
    platform::SceneObject* object = farm.CreateChild("CashRegister");
    object->Transform().SetLocalPosition(at);
    RegisterParts& r = cashRegister;
    r.cashRegister = object->AddComponent<CashRegisterController>();
    r.notification = object->CreateChild("Notification")->AddComponent<platform::UIImage>();
    r.serviceFill =
        object->CreateChild("ServiceBar")->CreateChild("Fill")->AddComponent<platform::UIImage>();
    platform::SceneObject* pile = object->CreateChild("Cash");
    for (int i = 0; i < _layout.cashModels; ++i)
      r.models.push_back(pile->CreateChild("Cash" + std::to_string(i + 1)));
    r.visitorPoint = &object->CreateChild("VisitorPoint")->Transform();
    r.visitorPoint->SetLocalPosition({0.0f, 0.0f, -1.0f});
    for (int i = 0; i < _layout.queuePlaces; ++i) {
      platform::Transform* place =
          &object->CreateChild("Place" + std::to_string(i + 1))->Transform();
      // Places run away from the register behind the visitor point at -1: z -2.2, then -3.4, 1.2
      // apart.
      place->SetLocalPosition({0.0f, 0.0f, -2.2f - 1.2f * static_cast<float>(i)});
      r.places.push_back(place);
    }
    // The stool's obstacle stands on the very spot of cashierPoint, (0, 0, 1.2), so it has to be
    // disabled while the cashier walks up to the seat.
    platform::SceneObject* stool = object->CreateChild("Stool");
    stool->Transform().SetLocalPosition({0.0f, 0.0f, 1.2f});
    r.stool = stool->AddComponent<platform::NavObstacle>();
    r.stool->size = {0.5f, 0.5f, 0.5f};
    r.cashierPoint = &object->CreateChild("CashierPoint")->Transform();
    r.cashierPoint->SetLocalPosition({0.0f, 0.0f, 1.2f});

    CashRegisterController& c = *r.cashRegister;
    SetField(c, "_notificationImage", r.notification);
    SetField(c, "_serviceFilledImage", r.serviceFill);
    SetField(c, "_cashModelsParent", &pile->Transform());
    SetField(c, "_cashModels", r.models);
    SetField(c, "_income", _layout.income);
    SetField(c, "_casherPoint", r.cashierPoint);
    SetField(c, "_visitorPoint", r.visitorPoint);
    SetField(c, "_queuePoint", r.places);
    SetField(c, "_smoothsCoinsCollectSpeed", _layout.collectInterval);
    SetField(c, "_stool", r.stool);
  }

  void BuildCashier(platform::SceneObject& farm) {
    platform::SceneObject* object = farm.CreateChild("Cashier");
    cashier.cashier = object->AddComponent<CashierBehaviour>();
    cashier.spawnPoint = &object->CreateChild("SpawnPoint")->Transform();
    // A world position, unlike the local ones of the other parts: it does not move with the
    // layout, while the seat does. By default the seat is at (5, 0, 1.2).
    cashier.spawnPoint->SetPosition({12.0f, 0.0f, 6.0f});
    platform::SceneObject* body = object->CreateChild("Body");
    // Only the body is hidden; CashierBehaviour sits on the parent, which stays active and can be
    // initialised and hired.
    body->SetActive(false);
    cashier.agent = body->AddComponent<platform::NavAgent>();
    // The agent may stop 0.1 short of its target, within the 0.3 the tests allow at the seat.
    cashier.agent->stoppingDistance = 0.1f;
    cashier.animator = body->AddComponent<platform::Animator>();
    cashier.animator->parameters = {{"Idle", platform::Animator::ParameterType::Trigger},
                                    {"Move", platform::Animator::ParameterType::Trigger},
                                    {"Sitting", platform::Animator::ParameterType::Trigger}};
    SetField(*cashier.cashier, "_cost", 100);
    SetField(*cashier.cashier, "_animator", cashier.animator);
    SetField(*cashier.cashier, "_spawnPoint", cashier.spawnPoint);
    SetField(*cashier.cashier, "_navMeshAgent", cashier.agent);
    SetField(*cashier.cashier, "_moveSpeed", 4.0f);
    SetField(*cashier.cashier, "_onCashregisterRotation", glm::vec3(0.0f, 180.0f, 0.0f));

    cashier.upgrade = farm.CreateChild("CashierUpgrade")->AddComponent<CashierUpgradeController>();
    SetField(*cashier.upgrade, "_baseCost", 50);
    SetField(*cashier.upgrade, "_increaseCostByLevel", 25);
    SetField(*cashier.upgrade, "_maxLevel", 3);
    SetField(*cashier.upgrade, "_baseServiceDuration", 2.0f);
    // Service at level L takes 2 - 0.5 L s: 1.5, 1 and 0.5 for levels 1 to 3. The top level keeps
    // it above zero; a fourth would bring it to 0.
    SetField(*cashier.upgrade, "_downgradeDurationByLevel", 0.5f);
  }

  void BuildFarm(platform::Scene& scene) {
    levelController = scene.CreateObject(kLevelName)->AddComponent<LevelController>();
    SetField(*levelController, "_keys", &keys);
    platform::SceneObject* farm = scene.CreateObject("Farm");

    BuildStorage(*farm);

    platform::SceneObject* plantsObject = farm->CreateChild("PowerPlants");
    plants = plantsObject->AddComponent<PowerPlantsManager>();
    for (int i = 0; i < _layout.plants; ++i)
      BuildPlant(*plantsObject->CreateChild("Plant" + std::to_string(i + 1)));

    platform::SceneObject* stationsObject = farm->CreateChild("Stations");
    stationsObject->Transform().SetLocalPosition({-6.0f, 0.0f, 0.0f});
    manager = stationsObject->AddComponent<RefuelingManager>();
    SetField(*manager, "_refuleingDuration", _layout.refuelingDuration);
    SetField(*manager, "_recourcesCountToCharge", _layout.chargeAmount);
    SetField(*manager, "_baseCost", _layout.baseCost);
    SetField(*manager, "_increaseCostPerStep", _layout.increaseCostPerStep);
    for (int i = 0; i < _layout.stations; ++i) stations.push_back(BuildStation(*stationsObject, i));

    // The register moves with the number of stations. By default the last station is at x = 0 and
    // this gives -6 + 9 + 2 = 5.
    BuildRegister(
        *farm,
        {-6.0f + _layout.stationSpacing * static_cast<float>(_layout.stations) + 2.0f, 0.0f, 0.0f});

    platform::SceneObject* visitorsObject = farm->CreateChild("Visitors");
    visitors = visitorsObject->AddComponent<VisitorsManager>();
    spawnPoint = &visitorsObject->CreateChild("SpawnPoint")->Transform();
    spawnPoint->SetLocalPosition({0.0f, 0.0f, -15.0f});
    SetField(*visitors, "_visitorTemplate", platform::TemplateRef{"Visitor"});
    SetField(*visitors, "_spawnPoint", spawnPoint);

    if (_layout.withCashier) BuildCashier(*farm);
    worker = farm->CreateChild("Worker")->AddComponent<RegisterWorker>();
    worker->cashRegister = cashRegister.cashRegister;

    // The cashier and its upgrade are not bound here: they are handed to each other through
    // InitStaff.
    scene.Container().Bind(levelController);
    scene.Container().Bind(storage);
    scene.Container().Bind(plants);
    scene.Container().Bind(manager);
    scene.Container().Bind(visitors);
    scene.Container().Bind(cashRegister.cashRegister);
    // Runs last, when every pointer is set and fields can still be changed. It stays set, so each
    // later Boot and Restart calls it too.
    if (onFarmBuilt) onFarmBuilt();
  }

  Layout _layout;
};

}  // namespace charging_test
