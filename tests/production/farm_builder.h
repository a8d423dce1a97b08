/*
 * Turns plain setup structs into trees of scene objects with wired components, and returns structs
 * of pointers into those trees. BuildHub and BuildLevel each fill one scene: they create objects,
 * set the component fields, and bind the services in the scene's container last. BuildLevel calls
 * BuildPlant for each entry of the layout. The returned pointers own nothing, and the components
 * keep the addresses of the FarmAssets members, so the assets have to outlive the scenes.
 */
#pragma once

// Builds, in code, the hub services and a level farm as the game's scenes hold them, for the
// production tests and the production benchmark. Components get their designer fields through
// their own field declarations, so nothing here reaches into private state.

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/motion/animation_curve.h"
#include "platform/physics/collider.h"
#include "platform/view/renderer.h"
#include "platform/view/ui.h"
#include "production/base_power_plant.h"
#include "production/build_settings.h"
#include "production/mud_settings.h"
#include "production/power_plants_manager.h"
#include "production/resource_controller.h"
#include "production/storage_controller.h"
#include "production/sun_panel_behaviour.h"
#include "production/sun_panel_rotate_behaviour.h"
#include "production/trigger_zone.h"
#include "production/ui_hub_behaviour.h"
#include "production/windmill_behaviour.h"
#include "shell/level_controller.h"
#include "shell/level_manager.h"
#include "shell/preference_keys.h"
#include "support/set_field.h"

namespace production_test {

using test_support::SetField;

// Selects the branch in BuildPlant that adds the plant component and its moving part; a kind other
// than Windmill is built as a solar field.
enum class PlantKind { SolarField, Windmill };

// Designated initialisers, as the fixture uses, must follow the order of these fields, so moving
// one can break a layout that names several.
struct PlantSetup {
  // Becomes the object's name, from which the fixture also forms the keys of saved values, so
  // plants in one layout need different names.
  std::string name;
  PlantKind kind = PlantKind::SolarField;
  bool active = true;
  int maxCapacity = 5;
  float productionSpeed = 2.0f;     // seconds per battery when clean
  float maxProductionSpeed = 6.0f;  // seconds per battery when fully dirty
  float moveDuration = 0.4f;
  // Independent of maxCapacity: the defaults give six slot objects to a plant that holds five
  // batteries.
  int slots = 6;
  float rotationSpeed = 3.0f;              // windmill rotor, degrees per frame when clean
  glm::vec3 panelTilt{30.0f, 0.0f, 0.0f};  // a solar field's panel angles when fully dirty
};

// The pieces of one plant a test looks at.
struct PlantParts {
  platform::SceneObject* object = nullptr;
  BasePowerPlant* plant = nullptr;
  platform::SceneObject* body = nullptr;
  platform::SceneObject* stock = nullptr;
  // In creation order, so index 0 is the object named Slot1.
  std::vector<platform::Transform*> slots;
  platform::Transform* movedBatteryStart = nullptr;
  platform::Transform* movedBattery = nullptr;
  platform::UIText* costText = nullptr;
  platform::UIImage* clearingFill = nullptr;
  platform::UIImage* warning = nullptr;
  TriggerZone* zone = nullptr;
  platform::Transform* marker = nullptr;
  platform::Renderer* dust = nullptr;
  platform::Transform* rotor = nullptr;  // windmills
  platform::Transform* panel = nullptr;  // solar fields: the tilted panel
  // Null for a windmill, as panel is; rotor in turn is null for a solar field.
  SunPanelRotateBehaviour* tilt = nullptr;

  // Relies on BuildPlant putting the text directly below its label; another level of nesting would
  // make this return the wrong object. The same holds for clearingBar and its fill.
  platform::SceneObject* costLabel() const { return costText->Object().Parent(); }
  platform::SceneObject* clearingBar() const { return clearingFill->Object().Parent(); }
  // Looks at the slots' own active flags and not at the stock above them, so the count says
  // nothing about whether the stock itself is shown.
  int ShownSlots() const {
    int shown = 0;
    for (platform::Transform* slot : slots) shown += slot->Object().ActiveSelf() ? 1 : 0;
    return shown;
  }
};

// The marker of every zone: flat and not square, so that each axis shows on its own.
inline constexpr glm::vec3 kMarkerScale{2.0f, 0.25f, 3.0f};

// Creates the child objects first, then the component for the plant's kind, then the fields common
// to both kinds. The plant keeps the addresses of mud and build, so plants built with the same
// pair share their settings, and a change to one of those objects reaches them all.
inline PlantParts BuildPlant(platform::SceneObject& parent, const PlantSetup& setup,
                             glm::vec3 position, MudSettings& mud, BuildSettings& build) {
  PlantParts parts;
  parts.object = parent.CreateChild(setup.name);
  parts.object->Transform().SetLocalPosition(position);

  parts.body = parts.object->CreateChild("Body");
  parts.dust = parts.body->CreateChild("Dust")->AddComponent<platform::Renderer>();
  platform::SceneObject* helpersPoint = parts.object->CreateChild("HelpersPoint");

  parts.stock = parts.object->CreateChild("Stock");
  for (int i = 0; i < setup.slots; ++i) {
    platform::SceneObject* slot = parts.stock->CreateChild("Slot" + std::to_string(i + 1));
    // Slots stand in a row half a unit apart: i = 2 makes Slot3 at (1.0, 0.5, 1.5). The quarter
    // turn about y gives them a rotation that differs from the default.
    slot->Transform().SetLocalPosition({0.5f * static_cast<float>(i), 0.5f, 1.5f});
    slot->Transform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(0.0f, 90.0f, 0.0f))));
    parts.slots.push_back(&slot->Transform());
  }
  // The start point and the moved battery are children of the stock but are not added to slots, so
  // ShownSlots leaves them out. The start point lies on the other side of the stock's origin from
  // the slots, at z -1 against 1.5.
  parts.movedBatteryStart = &parts.stock->CreateChild("MovedBatteryStart")->Transform();
  parts.movedBatteryStart->SetLocalPosition({0.0f, 1.0f, -1.0f});
  parts.movedBattery = &parts.stock->CreateChild("MovedBattery")->Transform();

  parts.costText = parts.object->CreateChild("CostLabel")
                       ->CreateChild("CostText")
                       ->AddComponent<platform::UIText>();
  parts.clearingFill = parts.object->CreateChild("ClearingBar")
                           ->CreateChild("Fill")
                           ->AddComponent<platform::UIImage>();
  parts.warning = parts.object->CreateChild("Warning")->AddComponent<platform::UIImage>();

  platform::SceneObject* zoneObject = parts.object->CreateChild("Zone");
  platform::SceneObject* marker = zoneObject->CreateChild("Marker");
  marker->Transform().SetLocalScale(kMarkerScale);
  parts.marker = &marker->Transform();
  parts.zone = zoneObject->AddComponent<TriggerZone>();
  SetField(*parts.zone, "_returningGO", parts.object);
  // The zone's body is the marker, a child, and not the zone object, so the marker's scale is
  // separate from that of the object holding the collider.
  SetField(*parts.zone, "_body", parts.marker);
  auto* zoneVolume = zoneObject->AddComponent<platform::Collider>();
  zoneVolume->SetBox({3.0f, 2.0f, 3.0f});
  zoneVolume->isTrigger = true;

  // Fields declared by a concrete kind are set here through its own type; the shared ones follow
  // below through the base class.
  if (setup.kind == PlantKind::Windmill) {
    auto* windmill = parts.object->AddComponent<WindmillBehaviour>();
    parts.rotor = &parts.body->CreateChild("Rotor")->Transform();
    parts.rotor->SetLocalRotation(
        glm::quat(glm::radians(glm::vec3(90.0f, 0.0f, 0.0f))));  // stands upright
    SetField(*windmill, "_rotationBody", parts.rotor);
    SetField(*windmill, "_rotationSpeed", setup.rotationSpeed);
    parts.plant = windmill;
  } else {
    parts.plant = parts.object->AddComponent<SunPanelBehaviour>();
    parts.panel = &parts.body->CreateChild("Panel")->Transform();
    // Tilting is a separate component on the same object as the plant, so it needs its own fields.
    // Its single entry pairs the panel with level angles when clean and panelTilt when fully
    // dirty, by default 30 degrees about x.
    parts.tilt = parts.object->AddComponent<SunPanelRotateBehaviour>();
    SetField(*parts.tilt, "_rotationDatas",
             std::vector<SunPanelRotateBehaviour::RotationData>{
                 {parts.panel, glm::vec3(0.0f), setup.panelTilt}});
  }
  BasePowerPlant& plant = *parts.plant;
  SetField(plant, "_body", parts.body);
  SetField(plant, "_helpersPoint", &helpersPoint->Transform());
  SetField(plant, "_stock", parts.stock);
  SetField(plant, "_maxCapacity", setup.maxCapacity);
  // Both values are seconds per battery, so the maximum is the slowest pace: with the defaults a
  // battery takes 2 s when clean and 6 s when fully dirty.
  SetField(plant, "_productionSpeed", setup.productionSpeed);
  SetField(plant, "_maxProductionSpeed", setup.maxProductionSpeed);
  SetField(plant, "_costText", parts.costText);
  SetField(plant, "_clearingFillImage", parts.clearingFill);
  SetField(plant, "_warningImage", parts.warning);
  SetField(plant, "_batterys", parts.slots);
  SetField(plant, "_movedBatteryStartPoint", parts.movedBatteryStart);
  SetField(plant, "_movedBattery", parts.movedBattery);
  SetField(plant, "_moveDuration", setup.moveDuration);
  SetField(plant, "_moveYPower", 1.5f);
  SetField(plant, "_dustRenderers", std::vector<platform::Renderer*>{parts.dust});
  SetField(plant, "_mudSettings", &mud);
  SetField(plant, "_buildSettings", &build);
  SetField(plant, "_zone", parts.zone);
  // Comes last, when the components are added and wired, so an inactive plant has the same
  // structure and fields as an active one.
  if (!setup.active) parts.object->SetActive(false);
  return parts;
}

// The designer assets a farm refers to, with their initial values.
struct FarmAssets {
  // Sets just the opacity's name and curve; the durations keep the initial values MudSettings
  // gives them. The curve is a straight line from 0 to 0.8, so half dirt gives an opacity of 0.4.
  FarmAssets() {
    mud.OpacityName = "_dust";
    mud.MaterialOpacityCurve = platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.8f);
  }
  PreferenceKeys keys;
  MudSettings mud;
  BuildSettings build;
};

struct HubParts {
  Rodizirezar::Core::LevelManager* levels = nullptr;
  ResourceController* resources = nullptr;
  UIHubBehaviour* hud = nullptr;
  platform::UIText* coinsText = nullptr;
};

// The hub's coin services, bound as the start-up installer binds them. `first` is created ahead
// of them all, to watch what they do while they load.
inline HubParts BuildHub(platform::Scene& scene, int defaultCoins = 50,
                         const std::function<void(platform::SceneObject&)>& first = {}) {
  HubParts hub;
  platform::SceneObject* root = scene.CreateObject("Hub");
  // An empty std::function would throw when called, and without a callback no Watcher object is
  // made.
  if (first) first(*root->CreateChild("Watcher"));
  hub.levels = root->CreateChild("LevelManager")->AddComponent<Rodizirezar::Core::LevelManager>();
  hub.resources = root->CreateChild("Resources")->AddComponent<ResourceController>();
  SetField(*hub.resources, "_defaultLevelCoins", defaultCoins);
  platform::SceneObject* hudObject = root->CreateChild("HUD");
  hub.hud = hudObject->AddComponent<UIHubBehaviour>();
  hub.coinsText = hudObject->CreateChild("CoinsText")->AddComponent<platform::UIText>();
  SetField(*hub.hud, "_coinsTextField", hub.coinsText);
  // Binding follows the field setup, so a service taken from the container already has its default
  // coins or its text field.
  scene.Container().Bind(hub.levels);
  scene.Container().Bind(hub.resources);
  scene.Container().Bind(hub.hud);
  return hub;
}

// With no plants listed, BuildLevel still makes the storage and the manager, and
// LevelParts::plants stays empty.
struct FarmLayout {
  std::vector<PlantSetup> plants;
  int storageMax = 10;
  int baseCost = 30;
  int increaseCostPerStep = 25;
};

struct LevelParts {
  LevelController* controller = nullptr;
  StorageController* storage = nullptr;
  platform::UIText* storageText = nullptr;
  platform::UIImage* storageFill = nullptr;
  PowerPlantsManager* manager = nullptr;
  // In layout order, so index 1 is the layout's second plant. Restarting the fixture assigns a new
  // LevelParts, which leaves references taken from the old vector stale.
  std::vector<PlantParts> plants;
};

// A level scene laid out as the farm: the level controller, the storage and the plants manager
// with its plants below it, one every 10 m along x.
inline LevelParts BuildLevel(platform::Scene& scene, const FarmLayout& layout, FarmAssets& assets) {
  LevelParts level;
  // The fixture's kLevelName repeats this object name when it forms preference keys, so the two
  // must change together.
  level.controller = scene.CreateObject("Level")->AddComponent<LevelController>();
  SetField(*level.controller, "_keys", &assets.keys);

  platform::SceneObject* farm = scene.CreateObject("Farm");
  platform::SceneObject* storageObject = farm->CreateChild("Storage");
  storageObject->Transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
  level.storage = storageObject->AddComponent<StorageController>();
  platform::SceneObject* label = storageObject->CreateChild("Label");
  level.storageFill = label->CreateChild("Fill")->AddComponent<platform::UIImage>();
  level.storageText = label->CreateChild("CapacityText")->AddComponent<platform::UIText>();
  // The field name is passed as text and has to match the spelling in StorageController's
  // declaration.
  SetField(*level.storage, "_heplersPoint",
           &storageObject->CreateChild("HelpersPoint")->Transform());
  SetField(*level.storage, "_batterysTargetPoint",
           &storageObject->CreateChild("TargetPoint")->Transform());
  SetField(*level.storage, "_maxCapacity", layout.storageMax);
  SetField(*level.storage, "_filledImage", level.storageFill);
  SetField(*level.storage, "_capacityText", level.storageText);

  platform::SceneObject* plantsObject = farm->CreateChild("PowerPlants");
  // No list of plants is set on the manager; they are tied to it here just by being created below
  // its object.
  level.manager = plantsObject->AddComponent<PowerPlantsManager>();
  SetField(*level.manager, "_baseCost", layout.baseCost);
  SetField(*level.manager, "_increaseCostPerStep", layout.increaseCostPerStep);
  // Spacing follows the index, so the third plant stands at x = 20, and an inactive plant still
  // takes up its place in the row and in level.plants.
  for (std::size_t i = 0; i < layout.plants.size(); ++i)
    level.plants.push_back(BuildPlant(*plantsObject, layout.plants[i],
                                      {10.0f * static_cast<float>(i), 0.0f, 0.0f}, assets.mud,
                                      assets.build));

  // The level's own services, bound as the level's installer binds them; the services of other
  // subsystems that it binds too take no part here.
  scene.Container().Bind(level.controller);
  scene.Container().Bind(level.storage);
  scene.Container().Bind(level.manager);
  return level;
}

}  // namespace production_test
