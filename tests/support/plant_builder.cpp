/*
 * Builds one power plant and, when its setup lists them, the additional panels beneath it.
 * BuildPlant creates the child objects, adds the component for the plant's kind and wires the two
 * together through SetField. BuildPanels runs after that, since it links the panels controller and
 * the finished plant to each other. Plants and panels receive pointers to the mud and build
 * settings inside FarmAssets, so the assets have to outlive them.
 */
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/scene_object.h"
#include "platform/motion/spline_follower.h"
#include "platform/view/renderer.h"
#include "platform/view/ui.h"
#include "production/additional_panels_controller.h"
#include "production/additional_power_plant.h"
#include "production/base_power_plant.h"
#include "production/resource_controller.h"
#include "production/sun_panel_behaviour.h"
#include "production/sun_panel_rotate_behaviour.h"
#include "production/trigger_zone.h"
#include "production/windmill_behaviour.h"
#include "shell/level_controller.h"
#include "support/set_field.h"
#include "support/world_builders.h"

namespace test_support {

namespace {

// The index picks both the name and the place of the panel, so it must be below
// setup.panels.size().
PanelParts BuildPanel(platform::SceneObject& parent, std::size_t index, const PlantSetup& setup,
                      FarmAssets& assets) {
  PanelParts parts;
  parts.object = parent.CreateChild(setup.panels[index]);
  // Panels line up along negative x from the holder: index 0 at -3, index 1 at -6. The + 1 keeps
  // the first one off the holder's origin.
  parts.object->Transform().SetLocalPosition({-3.0f * static_cast<float>(index + 1), 0.0f, 0.0f});
  platform::SceneObject* body = parts.object->CreateChild("Body");
  parts.body = &body->Transform();
  parts.dust = body->CreateChild("Dust")->AddComponent<platform::Renderer>();
  platform::SceneObject* mover = body->CreateChild("Mover");
  parts.mover = mover->AddComponent<platform::SplineFollower>();
  // The vector type is spelled out because SetField deduces the value's type and, for fields that
  // are not pointers, accepts only an exact match. The path runs along x and then turns along z.
  SetField(*parts.mover, "points",
           std::vector<glm::vec3>{{-0.5f, 1.0f, 0.0f}, {0.5f, 1.0f, 0.0f}, {0.5f, 1.0f, 1.0f}});
  SetField(*parts.mover, "wrap", platform::SplineWrap::Loop);
  parts.costText = parts.object->CreateChild("CostLabel")
                       ->CreateChild("CostText")
                       ->AddComponent<platform::UIText>();
  parts.clearingFill = parts.object->CreateChild("ClearingBar")
                           ->CreateChild("Fill")
                           ->AddComponent<platform::UIImage>();
  parts.warning = parts.object->CreateChild("Warning")->AddComponent<platform::UIImage>();
  parts.zone = AddZone(*parts.object, parts.marker);

  parts.panel = parts.object->AddComponent<AdditionalPowerPlant>();
  AdditionalPowerPlant& panel = *parts.panel;
  // This body is a Transform, while BuildPlant passes a SceneObject for the field of the same
  // name. Mixing them up compiles, but SetField throws if the pointer does not convert.
  SetField(panel, "_body", parts.body);
  SetField(panel, "_moveSplineGO", parts.mover);
  SetField(panel, "_moveSplineGOSpeed", setup.panelMoveSpeed);
  SetField(panel, "_addPowerPlantSpeed", setup.panelBonus);
  SetField(panel, "_costText", parts.costText);
  SetField(panel, "_clearingFillImage", parts.clearingFill);
  SetField(panel, "_warningImage", parts.warning);
  SetField(panel, "_dustRenderer", parts.dust);
  SetField(panel, "_mudSettings", &assets.mud);
  SetField(panel, "_buildSettings", &assets.build);
  SetField(panel, "_zone", parts.zone);
  return parts;
}

// Needs plant.object and plant.plant to be set already. The order of setup.panels is kept in both
// the returned parts and the controller's list.
void BuildPanels(PlantParts& plant, const PlantSetup& setup, FarmAssets& assets) {
  platform::SceneObject* holder = plant.object->CreateChild("AdditionalPanels");
  // The controller's field takes bare component pointers, so they are collected beside the fuller
  // PanelParts. SetField copies the vector, which lets this local go away afterwards.
  std::vector<AdditionalPowerPlant*> panels;
  for (std::size_t i = 0; i < setup.panels.size(); ++i) {
    plant.panels.push_back(BuildPanel(*holder, i, setup, assets));
    panels.push_back(plant.panels.back().panel);
  }
  plant.panelsController = holder->AddComponent<AdditionalPanelsController>();
  SetField(*plant.panelsController, "_additionalPowerPlants", panels);
  SetField(*plant.panelsController, "_basePowerPlant", plant.plant);
  SetField(*plant.panelsController, "_baseCost", setup.panelBaseCost);
  SetField(*plant.panelsController, "_increaseCostByPart", setup.panelIncreaseCost);
  // Closes the loop: the controller knows its plant from the line for _basePowerPlant, and here
  // the plant learns its controller. A plant without panels does not get this field set.
  SetField(*plant.plant, "_additionalPanelsConroller", plant.panelsController);
}

}  // namespace

// The position is local to the parent, and the returned parts refer to the same objects that the
// components are wired to.
PlantParts BuildPlant(platform::SceneObject& parent, const PlantSetup& setup, glm::vec3 position,
                      FarmAssets& assets) {
  PlantParts parts;
  parts.object = parent.CreateChild(setup.name);
  parts.object->Transform().SetLocalPosition(position);

  parts.body = parts.object->CreateChild("Body");
  parts.dust = parts.body->CreateChild("Dust")->AddComponent<platform::Renderer>();
  platform::SceneObject* helpersPoint = parts.object->CreateChild("HelpersPoint");

  parts.stock = parts.object->CreateChild("Stock");
  // Names count from 1 but offsets from 0: Slot1 is at x = 0, Slot2 at 0.5, Slot3 at 1. With zero
  // slots the battery list is simply empty.
  for (int i = 0; i < setup.slots; ++i) {
    platform::SceneObject* slot = parts.stock->CreateChild("Slot" + std::to_string(i + 1));
    slot->Transform().SetLocalPosition({0.5f * static_cast<float>(i), 0.5f, 1.5f});
    // A quarter turn about y; glm builds the quaternion from radians, hence the conversion.
    slot->Transform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(0.0f, 90.0f, 0.0f))));
    parts.slots.push_back(&slot->Transform());
  }
  // The moving battery and its start point are children of the stock too, but stay out of
  // parts.slots, so they do not count as storage places.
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
  parts.zone = AddZone(*parts.object, parts.marker);

  // Any kind other than Windmill is built as a sun panel. Just one branch runs, so rotor is filled
  // in for windmills, and panel and tilt for sun panels.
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
    parts.tilt = parts.object->AddComponent<SunPanelRotateBehaviour>();
    SetField(*parts.tilt, "_rotationDatas",
             std::vector<SunPanelRotateBehaviour::RotationData>{
                 {parts.panel, glm::vec3(0.0f), setup.panelTilt}});
  }
  // From here on both kinds are wired alike through the base type, so a field added here has to
  // exist for windmills and sun panels.
  BasePowerPlant& plant = *parts.plant;
  SetField(plant, "_body", parts.body);
  SetField(plant, "_helpersPoint", &helpersPoint->Transform());
  SetField(plant, "_stock", parts.stock);
  SetField(plant, "_maxCapacity", setup.maxCapacity);
  SetField(plant, "_productionSpeed", setup.productionSpeed);
  SetField(plant, "_maxProductionSpeed", setup.maxProductionSpeed);
  SetField(plant, "_costText", parts.costText);
  SetField(plant, "_clearingFillImage", parts.clearingFill);
  SetField(plant, "_warningImage", parts.warning);
  SetField(plant, "_batterys", parts.slots);
  SetField(plant, "_movedBatteryStartPoint", parts.movedBatteryStart);
  SetField(plant, "_movedBattery", parts.movedBattery);
  SetField(plant, "_moveDuration", setup.moveDuration);
  // The f suffix matters: a double would not match a float field, and SetField would throw instead
  // of converting.
  SetField(plant, "_moveYPower", 1.5f);
  SetField(plant, "_dustRenderers", std::vector<platform::Renderer*>{parts.dust});
  SetField(plant, "_mudSettings", &assets.mud);
  SetField(plant, "_buildSettings", &assets.build);
  SetField(plant, "_zone", parts.zone);
  // Has to follow the assignment of parts.plant, which BuildPanels dereferences.
  if (!setup.panels.empty()) BuildPanels(parts, setup, assets);
  // Switched off last, when the panels, the zone and the fields are already in place.
  if (!setup.active) parts.object->SetActive(false);
  return parts;
}

}  // namespace test_support
